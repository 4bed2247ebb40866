// Releasing the picture and putting the view back in its no-image state.
#pragma once

#include "win32.h"

// Releases the file's block and the header and bits derived from it; the File Information
// values stay. Nothing reads the block once the picture is drawn into its copies.
void ReleaseLoadedFile();

// Releases the loaded DIB and the working, base and stretch copies; fields set to null.
void ReleasePicture();

// Releases the picture, erases the view, zeroes the sizes, hides the scroll bars, resets the
// title and status and applies the no-image group. Close ends here, and so does a failed load,
// so that no half of the previous picture stays behind.
void EnterNoImageState(HWND viewWindow);
