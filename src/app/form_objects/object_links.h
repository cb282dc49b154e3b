// SPDX-License-Identifier: GPL-3.0-or-later
// The connect-once protocol that links the five long-lived objects.
//
// Each of the eight link operations has its own connect counter (I … P),
// shared by all objects of its class. The first call of an operation in the
// process sets its link; every later call changes nothing but the counter and
// shows the operation's warning.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace pitchap {

class TBorder;
class TController;
class TController2;
class TStorage;
class TStorage2;

// Connect counters, one per link operation; read and written only by it.
namespace connect_counters {
extern std::int32_t I; // TBorder.ConnectController
extern std::int32_t J; // TBorder.ConnectController2
extern std::int32_t K; // TController.ConnectBorder
extern std::int32_t L; // TController2.ConnectBorder
extern std::int32_t M; // TController.ConnectStorage
extern std::int32_t N; // TStorage.ConnectController
extern std::int32_t O; // TController2.ConnectStorage2
extern std::int32_t P; // TStorage2.ConnectController2
} // namespace connect_counters

// Shows a link warning and returns once the user has dismissed it. The window
// installs a modal message box; until a front end installs one, warnings go
// to standard error.
using LinkWarningHandler = std::function<void(std::string_view text)>;
void SetLinkWarningHandler(LinkWarningHandler handler);
void ShowLinkWarning(std::string_view text);

// Counts one call of a link operation. Returns true on the operation's first
// call (the caller then sets the link); otherwise shows the warning and
// returns false. The counter stops at its largest value instead of wrapping,
// so it never reads 1 again.
bool CountConnectCall(std::int32_t& counter, std::string_view warning);

} // namespace pitchap
