// The program's pictures, drawn at build time by brisvo-artwork and kept in the binary as the
// bytes of whole BMP files (file header, 40-byte info header, colour table, bottom-up rows).
// Each array is named after its resource number; its size constant counts every byte.
#pragma once

#include <cstddef>
#include <cstdint>

// Toolbar strip: 480 x 20, 8 bits per pixel, 24 images of 20 x 20 side by side; the
// background of every image is light grey (192, 192, 192).
extern const unsigned char kBitmap117[];
extern const std::size_t kBitmap117Size;

// Splash picture: 535 x 321, 24 bits per pixel.
extern const unsigned char kBitmap143[];
extern const std::size_t kBitmap143Size;

// The program's icon: 32 x 32, 24 bits per pixel. Pixels of kIconKeyColour are transparent.
extern const unsigned char kBitmap147[];
extern const std::size_t kBitmap147Size;

// About picture: 467 x 298, 24 bits per pixel.
extern const unsigned char kBitmap148[];
extern const std::size_t kBitmap148Size;

// Credits picture: 455 x 296, 24 bits per pixel.
extern const unsigned char kBitmap151[];
extern const std::size_t kBitmap151Size;

// Magenta, (255, 0, 255), as 0x00RRGGBB; the same value reads as a COLORREF (0x00BBGGRR).
inline constexpr std::uint32_t kIconKeyColour = 0x00FF00FFU;

// The toolbar images' background, which the toolbar shows in the button-face colour.
inline constexpr std::uint32_t kToolbarBackground = 0x00C0C0C0U;
