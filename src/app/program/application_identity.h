// SPDX-License-Identifier: GPL-3.0-or-later
// How the program presents itself to the desktop: its name, version and
// organisation, the launcher entry it belongs to, and its window icon.
#pragma once

class QGuiApplication;

namespace pitchap {

// The launcher entry's name without ".desktop"; also the name of the icon
// and of the software-centre metadata.
inline constexpr const char* ApplicationId = "org.pitchap.pitchap";

// The organisation and application names, which also name the user's
// settings (QSettings).
inline constexpr const char* OrganizationName = "pitchap";
inline constexpr const char* ApplicationName = "pitchap";

// Gives the application object the program's name, version, organisation,
// desktop file name and window icon (embedded in the program).
void SetApplicationIdentity(QGuiApplication& application);

} // namespace pitchap
