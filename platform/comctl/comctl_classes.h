// The common controls' window classes, registered with the window manager's own.
#pragma once

namespace brisvo::comctl {

inline constexpr const char* kToolbarClass = "ToolbarWindow32";
inline constexpr const char* kTooltipClass = "tooltips_class32";
inline constexpr const char* kStatusBarClass = "msctls_statusbar32";

// Each registers once; later calls do nothing.
void RegisterToolbarClass();
void RegisterTooltipClass();
void RegisterStatusBarClass();
void RegisterCommonControlClasses();  // all three

}  // namespace brisvo::comctl
