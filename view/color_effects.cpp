// Negative, the six tints and the six patterns. Negative inverts both copies, so it lasts;
// a tint or pattern is the base copy ANDed with a brush into the working copy only, so each
// replaces the one before and a rebuild of the working copy drops it.
#include <iterator>

#include "resources/commands.h"
#include "state/view_state.h"
#include "view/picture_commands.h"
#include "view/view_routines.h"

namespace {

constexpr int kSolid = -1;

struct COLOUR_EFFECT {
  UINT id;
  int hatch;  // a hatch style, or kSolid for a tint
  COLORREF colour;
};

constexpr COLOUR_EFFECT kColourEffects[] = {
    {IDM_RED, kSolid, RGB(255, 0, 0)},
    {IDM_GREEN, kSolid, RGB(0, 255, 0)},
    {IDM_BLUE, kSolid, RGB(0, 0, 255)},
    {IDM_YELLOW, kSolid, RGB(255, 255, 0)},
    {IDM_CYAN, kSolid, RGB(0, 255, 255)},
    {IDM_MAGENTA, kSolid, RGB(255, 0, 255)},
    {IDM_LINES, HS_HORIZONTAL, RGB(220, 150, 10)},           // orange
    {IDM_COLUMNS, HS_VERTICAL, RGB(0, 255, 0)},              // green
    {IDM_BACKWARD_DIAGONAL, HS_BDIAGONAL, RGB(220, 0, 255)}, // violet
    {IDM_FORWARD_DIAGONAL, HS_FDIAGONAL, RGB(240, 24, 24)},  // red
    {IDM_CROSS, HS_CROSS, RGB(12, 23, 10)},                  // near black
    {IDM_DIAGONAL_CROSS, HS_DIAGCROSS, RGB(1, 236, 34)},     // bright green
};

void MergeWithBrush(HWND viewWindow, const COLOUR_EFFECT& effect) {
  view.scratchBrush =
      effect.hatch == kSolid ? CreateSolidBrush(effect.colour) : CreateHatchBrush(effect.hatch, effect.colour);
  if (!view.scratchBrush) return;  // no brush, no change

  HGDIOBJ previousBrush = SelectObject(view.workingDC, view.scratchBrush);
  BitBlt(view.workingDC, 0, 0, view.viewWidth, view.viewHeight, view.baseDC, 0, 0, MERGECOPY);
  RepaintView(viewWindow);
  view.saveBitmap = view.workingBitmap;

  // The brush goes only once the working DC no longer holds it.
  if (previousBrush) SelectObject(view.workingDC, previousBrush);
  DeleteObject(view.scratchBrush);
  view.scratchBrush = nullptr;
}

}  // namespace

bool ColourEffectCommand(HWND viewWindow, UINT id) {
  for (const COLOUR_EFFECT& effect : kColourEffects) {
    if (effect.id != id) continue;
    // Not offered while zoomed or stretched: the base copy would not cover the working copy.
    if (ShownAtImageSize()) MergeWithBrush(viewWindow, effect);
    return true;
  }
  return false;
}

// Each copy at its own size, so the negative survives every rebuild from the base copy.
void NegativeCommand(HWND viewWindow) {
  BitBlt(view.baseDC, 0, 0, view.imageWidth, view.imageHeight, view.baseDC, 0, 0, DSTINVERT);
  BitBlt(view.workingDC, 0, 0, view.viewWidth, view.viewHeight, view.workingDC, 0, 0, DSTINVERT);
  RepaintView(viewWindow);
  view.saveBitmap = view.workingBitmap;
}
