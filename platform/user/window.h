// The window manager's records: classes and windows, and the internal calls its
// modules (windows, messages, painting, input, scroll bars, menus, dialogs, controls)
// use with one another.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "gdi/objects.h"
#include "win32/resources.h"
#include "win32/user.h"

namespace brisvo::user {

struct WindowClass {
  std::string name;  // compared without regard to case
  UINT style = 0;
  WNDPROC procedure = nullptr;
  int classExtraBytes = 0;
  int windowExtraBytes = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  std::vector<std::uint8_t> classExtra;
  ATOM atom = 0;
  bool builtIn = false;  // BUTTON, STATIC, SCROLLBAR, EDIT, LISTBOX, COMBOBOX, #32770 ...
};

// One scroll bar's state: a window's own (SB_HORZ, SB_VERT) or a SCROLLBAR control's.
// A SCROLLBAR control keeps its state in its Window::horizontal whatever its orientation
// (SBS_VERT in its style says which): SetScrollInfo(control, SB_CTL, ...) and the other
// scroll-bar calls act on it there and invalidate the control, which draws itself with
// DrawScrollBar and hands a left-button press to BeginScrollBarTracking.
struct ScrollBarState {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool shown = false;     // the window's own bars: whether it takes room
  bool tracking = false;  // the thumb is being dragged
};

// Built-in controls and dialogs keep their own state behind this base.
struct ExtraState {
  virtual ~ExtraState() = default;
};

// Top-level windows own a backing surface the whole window is composed into.
struct TopLevelState {
  display::TopLevelId displayId = 0;
  gdi::PixelStorage storage;
  gdi::Surface surface;
  gdi::RectRegion damaged;  // surface coordinates not yet presented
};

struct Window {
  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  HWND parent = nullptr;  // children: the parent window
  HWND owner = nullptr;   // top-level: owner (dialogs, message boxes)
  std::vector<HWND> children;  // bottom to top
  HMENU menu = nullptr;        // top-level: the menu bar
  LONG id = 0;                 // children: GWL_ID
  HINSTANCE instance = nullptr;
  LONG userData = 0;
  std::vector<std::uint8_t> extra;  // cbWndExtra bytes

  // Geometry. `rect` is the whole window: in the parent's client coordinates for a
  // child, in screen coordinates for a top-level window. `client` is the client area
  // in window coordinates (left, top = offset inside the window).
  RECT rect{0, 0, 0, 0};
  RECT client{0, 0, 0, 0};
  bool maximized = false;
  RECT restored{0, 0, 0, 0};  // top-level: the rect to return to from maximised

  bool visible = false;
  bool enabled = true;
  bool destroying = false;

  ScrollBarState horizontal;
  ScrollBarState vertical;

  // Update region (client coordinates).
  gdi::RectRegion update;
  bool eraseNeeded = false;
  bool nonClientDirty = false;  // borders, scroll bars or menu bar to draw again
  // Only these of the window's own scroll bars to draw again (1 << SB_HORZ, 1 << SB_VERT):
  // a scroll step moves one bar's thumb and leaves the rest of the frame as it was.
  unsigned barsDirty = 0;
  int sizeNesting = 0;          // WM_SIZE messages in progress (scroll bars appearing)

  std::unique_ptr<TopLevelState> top;      // top-level windows only
  std::unique_ptr<ExtraState> extraState;  // dialogs and built-in controls
  bool isDialog = false;
  DLGPROC dialogProcedure = nullptr;
  LONG_PTR dialogResult = 0;  // DWL_MSGRESULT
};

// ---- Lookup ----
Window* FindWindowRecord(HWND handle);
HWND TopLevelOf(HWND handle);
WindowClass* FindClass(const std::string& name);
WindowClass* FindClassByAtom(ATOM atom);
std::vector<HWND> TopLevelWindows();  // bottom to top
// The top-level window shown by display top-level `id`; null when none.
HWND TopLevelForDisplay(display::TopLevelId id);
// Whether `window` and all its ancestors are visible / enabled.
bool IsReallyVisible(const Window& window);
bool IsReallyEnabled(const Window& window);
// Whether `window` is `ancestor` or lies inside it.
bool IsSelfOrDescendant(HWND window, HWND ancestor);

// A class's background brush value (GCL_HBRBACKGROUND) as a brush to fill with: a brush
// handle as it is, a system colour index + 1 as that colour's brush; null when none.
HBRUSH BackgroundBrush(const WindowClass& windowClass);

// ---- Geometry (window_geometry.cpp) ----
// The window's client rectangle in the coordinates of its top-level surface.
RECT ClientRectOnSurface(const Window& window);
// Whole window rectangle in the top-level surface's coordinates.
RECT WindowRectOnSurface(const Window& window);
// Recomputes `client` from the rect, borders, menu bar and shown scroll bars;
// sends WM_SIZE when the client size changed.
void UpdateClientArea(Window& window, bool sendSize);
// Width of the frame drawn around the window by the window manager: WS_BORDER 1,
// WS_EX_STATICEDGE 1, WS_EX_CLIENTEDGE 2, a dialog frame (WS_DLGFRAME, WS_EX_DLGMODALFRAME)
// 3, WS_THICKFRAME 4, added up. A top-level window with WS_CAPTION is framed by the
// desktop instead: its surface holds no frame, only menu bar and client area.
int FrameWidth(const Window& window);
// The menu bar strip of a top-level window, in surface coordinates (empty without a menu).
// Its height is MenuBarHeight(menu, strip width).
RECT MenuBarRect(const Window& topLevel);
// Screen position of the top-left corner of the window's client area.
POINT ClientOriginOnScreen(const Window& window);
// Makes the top-level's backing surface the size of its rect again (content lost, the
// whole window marked for painting).
void ResizeSurface(Window& topLevel);
// Moves or resizes `window` (rect in its parent's client or screen coordinates): the
// surface follows, WM_SIZE and WM_MOVE as MoveWindow sends them. `toDisplay` also tells
// the display (false when the display itself reported the change).
void SetWindowBounds(HWND window, const RECT& rect, bool repaint, bool toDisplay);
void RaiseInZOrder(HWND topLevel);

// ---- Painting (painting.cpp) ----
// Adds `clientRect` (null: the whole client area) to the update region; with `children`,
// also the visible children it covers (and their non-client parts), since a parent's
// context is not clipped around its children.
void InvalidateWindow(Window& window, const RECT* clientRect, bool erase, bool children);
void InvalidateRegion(Window& window, const gdi::RectRegion& clientArea, bool erase, bool children);
void InvalidateNonClient(Window& window);  // scroll bars, borders, menu bar
void InvalidateScrollBar(Window& window, int bar);  // SB_HORZ or SB_VERT alone
bool NonClientToPaint(const Window& window);
// Marks surface pixels for presentation on the display.
void AddDamage(Window& topLevel, const RECT& surfaceRect);
void AddDamage(Window& topLevel, const gdi::RectRegion& surfaceArea);
// Presents every top-level window's damage now.
void PresentAll();
// Paints one window's non-client parts (borders, scroll bars) and asks the menu bar to paint.
void PaintNonClient(Window& window);
// A context drawing on the window's client area (clipped to it and its ancestors).
// Release it with ReleaseDC(window, dc); the client area is then marked for presentation.
HDC CreateClientDC(Window& window);
// Where the window's client area lies on its top-level surface and the part of it that
// can be drawn (clipped by the ancestors' client areas; empty while hidden).
RECT VisibleClientOnSurface(const Window& window);
// Paints what is pending in `window` and everything inside it (non-client parts, then
// WM_PAINT where the update region is not empty), parents before children.
void PaintTree(HWND window);
// The first window that needs a WM_PAINT, parents before children, within `filter`
// (all windows when null). Non-client parts pending on the way are drawn now.
HWND NextWindowToPaint(HWND filter);
// The top-level's surface was re-created or a window moved: contexts still out
// (GetDC, BeginPaint) are pointed at the new place.
void RefreshOpenContexts(HWND topLevel);
// The window is going away: contexts still out on it draw nothing from now on.
void ForgetOpenContexts(HWND window);

// ---- Messages (messages.cpp) ----
// Runs the queue until `done()` turns true or WM_QUIT arrives (which is reposted).
// Modal loops of dialogs, message boxes and menus use it; no accelerators are applied.
void RunModalLoop(HWND dialog, const std::function<bool()>& done);
bool PumpOneMessage(HWND modalDialog, bool wait);  // false when WM_QUIT was seen (and reposted)

// How many dispatches (SendMessageA, DispatchMessageA, CallWindowProcA) are running.
// A destroyed window's handle goes stale at once, but its record is kept until the queue
// is next read with no dispatch running, so code up the stack never holds a dangling one.
int DispatchDepth();
void KeepDestroyedRecord(std::unique_ptr<Window> record);
// Calls a window procedure as a dispatch (GWL_WNDPROC tokens are accepted).
LRESULT CallProcedure(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// GetWindowLongA(GWL_WNDPROC) names a procedure by a 32-bit token; this turns a token
// back into the procedure (anything else is returned as it is).
WNDPROC ProcedureFromToken(WNDPROC value);
// Whether a posted message for `window` with this number and wParam is still queued.
bool IsMessageQueued(HWND window, UINT message, WPARAM wParam);
// Mouse input as the display reports it. A move is not queued: at most one waits, carrying
// the latest position, and is delivered when nothing else is queued. A button or wheel
// message goes into the queue behind the move that waited before it.
void PostMouseMove(HWND window, WPARAM wParam, LPARAM lParam);
void PostMouseInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Input (input.cpp, focus.cpp, keyboard.cpp, cursor.cpp) ----
// Modifier state as the last input event reported it (display::Modifier bits).
std::uint32_t CurrentModifiers();
void SetCursorShapeForWindow(Window& window);
// Turns one display event into messages (posted, or sent where the platform sends).
void HandleDisplayEvent(const display::Event& event);
// Makes `topLevel` the active window: WM_ACTIVATE to the old and the new, raised on the
// display. Null deactivates.
void ActivateTopLevel(HWND topLevel);
// Input state tied to a window that goes away (focus, capture, active, tracking).
void ForgetWindowInput(HWND window);
// TranslateMessage's work: the character typed with a key-down message, if any, is
// posted as WM_CHAR (WM_SYSCHAR with Alt). True when a character was posted.
bool TranslateKeyMessage(const MSG& msg);
// Where the pointer was last seen, in screen coordinates.
POINT LastPointerPosition();
// Hit-test results (WM_SETCURSOR's low word of lParam).
inline constexpr int kHitNowhere = 0;
inline constexpr int kHitClient = 1;
inline constexpr int kHitHScroll = 6;
inline constexpr int kHitVScroll = 7;
inline constexpr int kHitBorder = 18;

// ---- Scroll bars (scrollbars.cpp, nonclient.cpp, scrollbar_tracking.cpp) ----
// The state behind `bar` of `window`: SB_HORZ, SB_VERT, or SB_CTL (the control's own).
ScrollBarState* ScrollBarOf(Window& window, int bar);
// Size of the arrows and of the window's own bars.
inline constexpr int kScrollBarSize = 16;
// Where a window's own bar lies, in window coordinates (empty when not shown).
RECT ScrollBarRect(const Window& window, int bar);
// The highest position the bar can take: max - (page - 1), or max when page is 0.
int ScrollLimit(const ScrollBarState& state);
// Draws a bar over `area` (its context's coordinates), the thumb at the track position
// while it is being dragged.
void DrawScrollBar(HDC dc, const RECT& area, bool vertical, const ScrollBarState& state, bool enabled);
enum class ScrollPart : std::uint8_t { None, LineUp, PageUp, Thumb, PageDown, LineDown };
ScrollPart HitTestScrollBar(const RECT& area, bool vertical, const ScrollBarState& state, POINT point);
// A left-button press on a bar: `window`'s own (SB_HORZ, SB_VERT, `point` in window
// coordinates) or a control (SB_CTL, `point` in its client coordinates). Sends the first
// request code and follows the pointer until the button is released: WM_HSCROLL or
// WM_VSCROLL go to the window itself for its own bars (lParam 0), to the control's parent
// for a control (lParam the control). A held arrow or page area repeats its request
// (after 400 ms, then every 50 ms) while the pointer stays on that part; line and page
// requests are followed by SB_ENDSCROLL at the release; a thumb drag sends SB_THUMBTRACK
// on each move and SB_THUMBPOSITION then SB_ENDSCROLL at the release.
void BeginScrollBarTracking(HWND window, int bar, POINT point);
bool ScrollBarTrackingActive();
// Moves and the release while a bar is tracked (`screen` coordinates).
void ScrollBarTrackingMove(POINT screen);
void ScrollBarTrackingRelease(POINT screen);
// A held arrow or page area repeats its request on a timer of the tracked window. True
// when (`window`, `id`) is that timer: its WM_TIMER is the tracking's, not the program's.
bool ScrollBarRepeatTimer(HWND window, UINT_PTR id);

// ---- Menus (menus.cpp, menubar.cpp) ----
int MenuBarHeight(HMENU menu, int width);
void PaintMenuBar(Window& topLevel);
// Offered each input event first; true when a menu consumed it.
bool MenuHandleEvent(const display::Event& event);
bool MenuIsGrayed(HMENU menu, UINT commandId, bool* found);

// ---- Resources (resources.cpp) ----
// A bitmap made from a BMP file's bytes (uncompressed, 1 to 32 bits per pixel);
// null when the bytes do not hold a picture that can be shown.
HBITMAP BitmapFromBmpBytes(const BYTE* data, std::size_t size);

// ---- Dialogs and controls (dialogs.cpp, controls/) ----
void RegisterBuiltInClasses();
bool DialogHandleKey(HWND dialog, const MSG& msg);  // IsDialogMessageA's work

}  // namespace brisvo::user

