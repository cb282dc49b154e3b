// SPDX-License-Identifier: GPL-3.0-or-later
// The project file the windows work on: its path, the text it was last
// opened or saved with, and whether the windows now hold something else
// (unsaved changes).
//
// Work that was never opened from a project file nor saved as one has no
// unsaved changes: a user who never uses projects keeps the settings'
// stored designs and is never asked to save. Once a file is open (or the
// work was saved as one), every difference from its text counts.
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace pitchap {

class TProjectSession {
public:
    bool HasFile() const { return !file_.isEmpty(); }
    // The file's absolute path; empty without a file.
    const QString& File() const { return file_; }
    // The name the windows show for the project: the file's name without
    // its folder and extension.
    QString Name() const;

    // The file has just been opened or saved, and the windows' project text
    // is text (nothing when it could not be made): no unsaved changes.
    void Saved(const QString& file, std::optional<std::string> text);
    // The windows' project text now; nothing when it cannot be made (a value
    // a file cannot hold), which differs from any file. True when the
    // unsaved state changed.
    bool Compare(const std::optional<std::string>& text);
    bool Unsaved() const { return unsaved_; }

private:
    QString file_;
    std::optional<std::string> saved_text_;
    bool unsaved_ = false;
};

} // namespace pitchap
