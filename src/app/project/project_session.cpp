// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/project/project_session.h"

#include <QFileInfo>

#include <utility>

namespace pitchap {

QString TProjectSession::Name() const {
    // Only the last suffix is dropped: "plan.v2.pitchap" gives "plan.v2".
    return QFileInfo(file_).completeBaseName();
}

void TProjectSession::Saved(const QString& file, std::optional<std::string> text) {
    // Kept as an absolute path so it matches the recent list's entries.
    file_ = QFileInfo(file).absoluteFilePath();
    saved_text_ = std::move(text);
    // With no text there is nothing to compare against, so the work counts as unsaved right away.
    unsaved_ = !saved_text_.has_value();
}

bool TProjectSession::Compare(const std::optional<std::string>& text) {
    // Without a file nothing counts as unsaved; with one, a missing text on either side counts as
    // a difference.
    const bool unsaved = HasFile() && (!text || !saved_text_ || *text != *saved_text_);
    const bool changed = unsaved != unsaved_;
    unsaved_ = unsaved;
    // True only when the state flipped, so the caller redraws the title only then.
    return changed;
}

} // namespace pitchap
