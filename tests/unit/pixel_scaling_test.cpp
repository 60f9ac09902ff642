#include "common/pixel_scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace cdmenu {
namespace {

struct Bgra {
  int b, g, r, a;
};

// A premultiplied picture, rows top first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;

  Picture(int w, int h, Bgra fill = {0, 0, 0, 0}) : width(w), height(h), bytes(size_t(w) * h * 4) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Set(x, y, fill);
  }
  void Set(int x, int y, Bgra p) {
    uint8_t* q = &bytes[(size_t(y) * width + x) * 4];
    q[0] = uint8_t(p.b), q[1] = uint8_t(p.g), q[2] = uint8_t(p.r), q[3] = uint8_t(p.a);
  }
  Bgra At(int x, int y) const {
    const uint8_t* q = &bytes[(size_t(y) * width + x) * 4];
    return {q[0], q[1], q[2], q[3]};
  }
  void SetGrey(int x, int y, int v) { Set(x, y, {v, v, v, 255}); }
  int Grey(int x, int y) const { return At(x, y).g; }
};

Picture Scaled(const Picture& src, int width, int height) {
  Picture dst(width, height);
  ScalePixels(src.bytes.data(), src.width, src.height, dst.bytes.data(), width, height);
  return dst;
}

Picture RandomPicture(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Picture p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Many fully opaque and fully transparent pixels next to each other:
      // the hard changes that make a bicubic filter overshoot.
      int a = int(random() % 4 == 0 ? 0 : random() % 2 ? 255 : random() % 256);
      auto colour = [&] { return int(random() % (a + 1)); };
      p.Set(x, y, {colour(), colour(), colour(), a});
    }
  }
  return p;
}

std::string Describe(Bgra p) {
  return "(" + std::to_string(p.b) + ", " + std::to_string(p.g) + ", " + std::to_string(p.r) +
         ", " + std::to_string(p.a) + ")";
}

struct Sizes {
  int src_width, src_height, dst_width, dst_height;
};

std::string Describe(const Sizes& s) {
  return std::to_string(s.src_width) + "x" + std::to_string(s.src_height) + " -> " +
         std::to_string(s.dst_width) + "x" + std::to_string(s.dst_height);
}

TEST(ScalePixels, OneColourStaysExactlyThatColourAtEverySize) {
  const Sizes cases[] = {
      {1, 1, 7, 5},    {5, 3, 17, 11},  {17, 11, 5, 3},   {10, 10, 3, 25}, {3, 25, 10, 10},
      {1000, 1, 1, 1}, {1, 1000, 1, 1}, {41, 41, 62, 62}, {7, 9, 7, 4},    {7, 9, 3, 9},
      {2, 2, 1, 1},    {1, 5, 9, 1},    {384, 3, 400, 2},
  };
  const Bgra colours[] = {{30, 60, 90, 200}, {12, 200, 255, 255}, {1, 0, 1, 1}};
  for (const Sizes& s : cases) {
    for (const Bgra& colour : colours) {
      Picture out = Scaled(Picture(s.src_width, s.src_height, colour), s.dst_width, s.dst_height);
      const Picture expected(s.dst_width, s.dst_height, colour);
      EXPECT_EQ(out.bytes, expected.bytes) << Describe(s) << " of " << Describe(colour);
    }
  }
}

TEST(ScalePixels, StaysPremultipliedWhenEnlargingAndShrinking) {
  const Picture src = RandomPicture(37, 23, 7);
  const int targets[][2] = {{100, 61}, {5, 4}, {80, 7}, {9, 70}, {1, 1}, {38, 24}};
  for (const auto& t : targets) {
    Picture out = Scaled(src, t[0], t[1]);
    int faults = 0;
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        Bgra p = out.At(x, y);
        if (std::max({p.b, p.g, p.r}) > p.a && ++faults <= 3)
          ADD_FAILURE() << t[0] << "x" << t[1] << " at " << x << "," << y << ": " << Describe(p);
      }
    }
  }
}

// The vector code (where the processor has it) and the portable code give
// the same pixels, with any number of taps and row lengths that are not
// whole vectors.
TEST(ScalePixels, VectorAndPortableCodeAgree) {
  const Sizes cases[] = {
      {37, 23, 100, 61}, {37, 23, 5, 4}, {37, 23, 80, 7},   {37, 23, 9, 70}, {384, 409, 400, 420},
      {41, 41, 62, 62},  {3, 2, 1, 1},   {1000, 3, 7, 900}, {2, 5, 13, 5},   {13, 5, 13, 2},
  };
  for (const Sizes& s : cases) {
    const Picture src = RandomPicture(s.src_width, s.src_height, 5);
    Picture portable(s.dst_width, s.dst_height);
    ScalePixelsPortable(src.bytes.data(), s.src_width, s.src_height, portable.bytes.data(),
                        s.dst_width, s.dst_height);
    EXPECT_EQ(Scaled(src, s.dst_width, s.dst_height).bytes, portable.bytes) << Describe(s);
  }
}

TEST(ScalePixels, OnePixelFillsAnyTarget) {
  const Bgra pixel{10, 20, 30, 40};
  const Picture src(1, 1, pixel);
  const int targets[][2] = {{1, 1}, {1, 9}, {9, 1}, {64, 48}};
  for (const auto& t : targets)
    EXPECT_EQ(Scaled(src, t[0], t[1]).bytes, Picture(t[0], t[1], pixel).bytes)
        << t[0] << "x" << t[1];
}

TEST(ScalePixels, SameSizeCopiesExactly) {
  const Picture src = RandomPicture(13, 7, 3);
  EXPECT_EQ(Scaled(src, 13, 7).bytes, src.bytes);
}

TEST(ScalePixels, LeavesTargetAloneForEmptyOrOversizedPictures) {
  const Picture src(2, 2, {1, 2, 3, 4});
  const Sizes cases[] = {
      {0, 2, 3, 3},
      {2, -1, 3, 3},
      {2, 2, 0, 3},
      {2, 2, 3, -5},
      {INT_MAX, 2, 3, 3},
      {2, 2, 3, INT_MAX / 2},
      {1, 1 << 20, 1 << 12, 1},  // one pass would be 2^34 bytes
  };
  for (const Sizes& s : cases) {
    std::vector<uint8_t> dst(9 * 4, 0xAB);
    ScalePixels(src.bytes.data(), s.src_width, s.src_height, dst.data(), s.dst_width, s.dst_height);
    EXPECT_EQ(dst, std::vector<uint8_t>(9 * 4, 0xAB)) << Describe(s);
  }
}

// A row (or column) dark on its first half and light on its second, enlarged
// or shrunk: the values rise monotonically apart from a little ringing next
// to the edge, reach the two levels away from it, and the edge stays in the
// middle (pixel i and its mirror n-1-i add up to dark + light).
TEST(ScalePixels, HardEdgeStaysInPlaceWithBoundedRinging) {
  struct Case {
    int src, dst, dark, light;
    bool vertical;
  };
  const Case cases[] = {
      {8, 16, 40, 220, false}, {8, 13, 40, 220, false}, {10, 15, 0, 255, false},
      {6, 25, 0, 255, true},   {16, 8, 40, 220, false}, {8, 13, 40, 220, true},
      {12, 31, 40, 220, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.src) + " -> " + std::to_string(c.dst) +
                 (c.vertical ? " down" : " across"));
    Picture src = c.vertical ? Picture(3, c.src) : Picture(c.src, 3);
    for (int i = 0; i < c.src; ++i)
      for (int j = 0; j < 3; ++j) {
        int v = i < c.src / 2 ? c.dark : c.light;
        c.vertical ? src.SetGrey(j, i, v) : src.SetGrey(i, j, v);
      }
    // The other direction changes size too, so both passes take part.
    const Picture out = c.vertical ? Scaled(src, 5, c.dst) : Scaled(src, c.dst, 2);
    std::vector<int> line;
    for (int i = 0; i < c.dst; ++i) line.push_back(c.vertical ? out.Grey(2, i) : out.Grey(i, 1));

    const int ringing = (c.light - c.dark) / 10;
    EXPECT_EQ(line.front(), c.dark);
    EXPECT_EQ(line.back(), c.light);
    for (int i = 0; i < c.dst; ++i) {
      EXPECT_GE(line[i], c.dark - ringing) << i;
      EXPECT_LE(line[i], c.light + ringing) << i;
      EXPECT_NEAR(line[i] + line[c.dst - 1 - i], c.dark + c.light, 1) << i;
      if (i > 0) {
        EXPECT_GE(line[i], line[i - 1] - ringing) << i;
      }
    }
    // The rise itself is monotone: from the last dark-side minimum to the
    // first light-side maximum.
    const int low = int(std::min_element(line.begin(), line.end()) - line.begin());
    const int high = int(std::max_element(line.begin(), line.end()) - line.begin());
    for (int i = low + 1; i <= high; ++i) EXPECT_GE(line[i], line[i - 1]) << i;
  }
}

// A checkerboard of single pixels shrunk by an even factor averages to grey
// (no aliasing: every source pixel counts). Near the edges the mirrored
// picture is no longer a checkerboard, so only pixels whose filter stays
// inside the picture are checked there.
TEST(ScalePixels, ShrinkingACheckerboardGivesItsAverage) {
  struct Case {
    Sizes sizes;
    int margin_x, margin_y;  // output pixels next to each edge left unchecked
  };
  const Case cases[] = {
      {{2, 2, 1, 1}, 0, 0},     {{16, 16, 8, 8}, 2, 2},  {{1000, 1, 10, 1}, 2, 0},
      {{1, 1000, 1, 10}, 0, 2}, {{1000, 1, 1, 1}, 0, 0}, {{32, 4, 8, 1}, 2, 0},
  };
  for (const Case& c : cases) {
    const Sizes& s = c.sizes;
    Picture src(s.src_width, s.src_height);
    for (int y = 0; y < s.src_height; ++y)
      for (int x = 0; x < s.src_width; ++x) src.SetGrey(x, y, (x + y) % 2 ? 255 : 0);
    const Picture out = Scaled(src, s.dst_width, s.dst_height);
    for (int y = 0; y < s.dst_height; ++y) {
      for (int x = 0; x < s.dst_width; ++x) {
        EXPECT_EQ(out.At(x, y).a, 255);
        const bool inside = std::min(x, s.dst_width - 1 - x) >= c.margin_x &&
                            std::min(y, s.dst_height - 1 - y) >= c.margin_y;
        if (inside) {
          EXPECT_NEAR(out.Grey(x, y), 127.5, 1) << Describe(s) << " at " << x << "," << y;
        }
      }
    }
  }
}

// Thin lines, one lit pixel in every `period`, shrunk by that period: each
// output pixel shows the lines' share of its area, where a filter that did
// not widen with the shrink factor would see mostly the gaps (or only lines).
TEST(ScalePixels, ThinLinesShrinkToTheirShareOfTheArea) {
  struct Case {
    int period, src, dst;
    bool vertical;
  };
  const Case cases[] = {
      {4, 32, 8, false},
      {3, 30, 10, true},
      {10, 1000, 100, false},
      {5, 60, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.src) + " -> " + std::to_string(c.dst) +
                 (c.vertical ? " down" : " across"));
    Picture src = c.vertical ? Picture(4, c.src) : Picture(c.src, 4);
    for (int i = 0; i < c.src; ++i)
      for (int j = 0; j < 4; ++j) {
        const int v = i % c.period == 0 ? 255 : 0;
        c.vertical ? src.SetGrey(j, i, v) : src.SetGrey(i, j, v);
      }
    const Picture out = c.vertical ? Scaled(src, 3, c.dst) : Scaled(src, c.dst, 3);
    // Two output pixels next to each edge see the mirrored picture, whose
    // lines are spaced differently there.
    for (int i = 2; i < c.dst - 2; ++i) {
      EXPECT_NEAR(c.vertical ? out.Grey(1, i) : out.Grey(i, 1), 255.0 / c.period, 1) << i;
    }
  }
}

// Past its edges the picture continues as its mirror image: scaling a
// picture gives the middle of the same scaling of its 3 x 3 flip-tiled
// picture.
TEST(ScalePixels, EdgesSeeTheMirroredPicture) {
  const int kWidth = 7, kHeight = 5;
  const Picture src = RandomPicture(kWidth, kHeight, 11);
  Picture tiled(3 * kWidth, 3 * kHeight);
  for (int y = 0; y < tiled.height; ++y) {
    for (int x = 0; x < tiled.width; ++x) {
      const int tx = x / kWidth, ty = y / kHeight, sx = x % kWidth, sy = y % kHeight;
      tiled.Set(x, y, src.At(tx == 1 ? sx : kWidth - 1 - sx, ty == 1 ? sy : kHeight - 1 - sy));
    }
  }
  const int targets[][2] = {{14, 10}, {11, 8}, {4, 3}, {7, 12}};
  for (const auto& t : targets) {
    const Picture direct = Scaled(src, t[0], t[1]);
    const Picture middle = Scaled(tiled, 3 * t[0], 3 * t[1]);
    for (int y = 0; y < t[1]; ++y) {
      for (int x = 0; x < t[0]; ++x) {
        const Bgra a = direct.At(x, y), b = middle.At(t[0] + x, t[1] + y);
        EXPECT_TRUE(std::abs(a.b - b.b) <= 1 && std::abs(a.g - b.g) <= 1 &&
                    std::abs(a.r - b.r) <= 1 && std::abs(a.a - b.a) <= 1)
            << t[0] << "x" << t[1] << " at " << x << "," << y << ": " << Describe(a) << " vs "
            << Describe(b);
      }
    }
  }
}

// A smooth ramp enlarged by whole factors keeps its values: each output pixel
// is the ramp at its centre, (x + 0.5) / factor - 0.5, away from the edges
// where the mirrored picture bends it.
TEST(ScalePixels, WholeFactorEnlargementReproducesARamp) {
  const int kSize = 12;
  auto ramp = [](double x, double y) { return 10 + 10 * x + 8 * y; };
  Picture src(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) src.SetGrey(x, y, int(ramp(x, y)));
  const int factors[][2] = {{2, 2}, {3, 1}, {1, 4}, {2, 3}, {4, 4}};
  for (const auto& f : factors) {
    const Picture out = Scaled(src, kSize * f[0], kSize * f[1]);
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        const double cx = (x + 0.5) / f[0] - 0.5, cy = (y + 0.5) / f[1] - 0.5;
        if (std::min({cx, cy}) < 2 || std::max({cx, cy}) > kSize - 3) continue;
        EXPECT_NEAR(out.Grey(x, y), ramp(cx, cy), 1)
            << "x" << f[0] << " x" << f[1] << " at " << x << "," << y;
      }
    }
  }
}

// The picture continues past its edges as its mirror image: a light border
// stays light when enlarged, and an opaque picture stays opaque to its edge,
// where a filter that read black or transparent beyond the edge would fade.
TEST(ScalePixels, LightBorderDoesNotDarkenAtTheEdge) {
  Picture src(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) src.SetGrey(x, y, x == 0 || y == 0 || x == 7 || y == 7 ? 255 : 60);
  const int targets[][2] = {{20, 20}, {13, 17}, {64, 9}};
  for (const auto& t : targets) {
    const Picture out = Scaled(src, t[0], t[1]);
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        EXPECT_EQ(out.At(x, y).a, 255) << x << "," << y;
        if (x == 0 || y == 0 || x == out.width - 1 || y == out.height - 1) {
          EXPECT_GE(out.Grey(x, y), 250) << t[0] << "x" << t[1] << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(GreyPixels, GreysByLuminanceTowardsWhiteAtTwoThirdsOpacity) {
  struct Case {
    Bgra in, out;
  };
  // Expected: grey 0.67 (0.15 R + 0.29 G + 0.06 B + 0.5 A), alpha 0.67 A.
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}},                  // transparent stays transparent
      {{255, 255, 255, 255}, {171, 171, 171, 171}},  // 0.67 x 255 = 170.85
      {{0, 0, 0, 255}, {85, 85, 85, 171}},           // 0.67 x 127.5 = 85.43
      {{0, 0, 128, 128}, {56, 56, 56, 86}},          // half-transparent red: 0.67 x 83.2 = 55.74
      {{0, 255, 0, 255}, {135, 135, 135, 171}},      // green: 0.67 x 201.45 = 134.97
      {{255, 0, 0, 255}, {96, 96, 96, 171}},         // blue: 0.67 x 142.8 = 95.68
  };
  Picture picture(3, 2);
  for (int i = 0; i < 6; ++i) picture.Set(i % 3, i / 3, cases[i].in);
  GreyPixels(picture.bytes.data(), 3, 2);
  for (int i = 0; i < 6; ++i) {
    Bgra got = picture.At(i % 3, i / 3), want = cases[i].out;
    EXPECT_EQ(Describe(got), Describe(want)) << "from " << Describe(cases[i].in);
  }
}

}  // namespace
}  // namespace cdmenu
