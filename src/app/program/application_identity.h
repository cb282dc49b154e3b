// SPDX-License-Identifier: GPL-3.0-or-later
// How the program presents itself to the desktop: its name, version and
// organisation, the launcher entry it belongs to, and its window icon.
#pragma once

class QGuiApplication;

namespace pitchap {

// The launcher entry's name without ".desktop"; also the name of the icon
// and of the software-centre metadata.
inline constexpr const char* ApplicationId = "org.pitchap.pitchap";

// Gives the application object the program's name, version, organisation,
// desktop file name and window icon (embedded in the program).
void SetApplicationIdentity(QGuiApplication& application);

} // namespace pitchap
