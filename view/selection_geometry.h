// Where the selection's points lie: mouse positions in client coordinates, held to the
// picture, and the rectangle of the rubber band.
#pragma once

#include "win32.h"

// The client point lParam carries. Its words are signed: a captured pointer left of or
// above the client area gives negative numbers.
POINT PointFromLParam(LPARAM lParam);

// The same point held to the picture: from 0 to the view size in working-copy coordinates,
// given back in client coordinates.
POINT PointInPicture(LPARAM lParam);

// The band last drawn: between the press and the band's far corner, corners in order.
RECT BandRect();

