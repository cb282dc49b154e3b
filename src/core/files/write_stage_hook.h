// SPDX-License-Identifier: GPL-3.0-or-later
// The moments of ReplaceFile's work at which a test may step in, to show
// what a signal or a fault exactly there leaves behind. No hook is set in
// the programs.
#pragma once

namespace pitchap {

enum class EWriteStage {
    NewFileCreated,       // the new file beside the target exists, still empty
    SpaceReservedInPlace, // a file written in place has room for the new content
};

using TWriteStageHook = void (*)(EWriteStage stage);

// Sets the hook (nullptr: none) that ReplaceFile calls at each stage.
void SetWriteStageHook(TWriteStageHook hook);

// Called by ReplaceFile as it reaches the stage.
void ReachWriteStage(EWriteStage stage);

} // namespace pitchap
