// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/write_stage_hook.h"

#include <atomic>

namespace pitchap {

namespace {
std::atomic<TWriteStageHook> write_stage_hook{nullptr};
}

void SetWriteStageHook(TWriteStageHook hook) {
    write_stage_hook.store(hook);
}

void ReachWriteStage(EWriteStage stage) {
    // Loads the hook once into a local, so a hook cleared by another thread between the test and
    // the call is never called as null.
    if (const TWriteStageHook hook = write_stage_hook.load())
        hook(stage);
}

} // namespace pitchap
