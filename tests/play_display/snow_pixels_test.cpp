// The snow leaves out flakes that lie wholly off the screen: on the SDL back
// end's software renderer, the picture is the same as with every flake drawn.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/draw_control.h"
#include "framework/graphic.h"
#include "game/play/display/back_ground_object_arrange_a.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "support/temp_dir.h"

namespace {

using Vamt::Vect;

void WriteSolidPng(const std::string& path, int width, int height, uint32_t argb) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, argb);
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
}

class SnowPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::test::SetLogFileEnabled(false);
    kit::SdlOptions options;
    options.headless = true;
    kit::SetSdlOptions(options);
    temp_ = std::make_unique<test_support::ScopedTempDir>(true);
    kit::InstallBackend(kit::MakeSdlBackend());
    ASSERT_EQ(kit::StartPlatform(), 0);
    WriteSolidPng("snow.png", 256, 256, 0xFFFFFFFF);
    WriteSolidPng("field_back_arrA.png", 4, 4, 0xFF000000);
    auto store = std::make_shared<Vamt::Graphic>();
    store->LoadGraph("snow.png", "snow.png");
    store->LoadGraph("field_back_arrA.png", "field_back_arrA.png");
    Vamt::DrawControlRegistry::Instance().SetStore(store);
  }
  void TearDown() override {
    Vamt::DrawControlRegistry::Instance().SetStore(nullptr);
    kit::EndPlatform();
    temp_.reset();
  }

  std::unique_ptr<test_support::ScopedTempDir> temp_;
};

TEST_F(SnowPixelsTest, FlakesLeftOutWouldHaveShownNothing) {
  BackGroundObjectArrangeA background(0, 0);
  // Rows of flakes along every edge, each flake nearer to the screen than
  // the last (from beyond where they are left out to partly shown), turned
  // so that a corner points at the screen, and spaced so that none covers
  // another.
  const struct {
    Vect<double> first;     // flake 0
    Vect<double> inwards;   // the next flake is this much nearer
    Vect<double> sideways;  // and this far along the edge
    double angle;
  } rows[] = {
      {{-24, 20}, {2.5, 0}, {0, 45}, 45},  {{664, 20}, {-2.5, 0}, {0, 45}, 135},
      {{20, -24}, {0, 2.5}, {60, 0}, 45},  {{20, 504}, {0, -2.5}, {60, 0}, 45},
      {{-22, -22}, {2, 2}, {0, 45}, 30},   {{662, 502}, {-2, -2}, {0, -45}, 60},
  };
  for (const auto& row : rows) {
    SnowGroup group(Vect<double>(0, 0));
    for (int k = 0; k < SnowGroup::kFlakeCount; ++k) {
      SnowFlake& flake = group.flakes[static_cast<size_t>(k)];
      flake.position = row.first + (row.inwards + row.sideways) * static_cast<double>(k);
      flake.alpha = 255;
      flake.angle = row.angle;
    }
    background.snowGroups.push_back(group);
  }

  kit::ClearScreen();
  background.Draw();
  const std::vector<uint32_t> drawn = kit::test::ReadBackBuffer();

  kit::ClearScreen();
  const auto drawer = Vamt::DrawControlRegistry::Instance().GetDrawControl(0);
  drawer->DrawGraphWithKey(Vect<double>(640, 240), "field_back_arrA.png", 1.0, 0.0, 0);
  drawer->DrawGraphWithKey(Vect<double>(1920, 240), "field_back_arrA.png", 1.0, 0.0, 0);
  int flakes = 0;
  for (const SnowGroup& group : background.snowGroups) {
    for (int i = 0; i < SnowGroup::kFlakeCount; ++i) {
      const SnowFlake& flake = group.flakes[static_cast<size_t>(i)];
      kit::SetBlendMode(kit::kBlendAdd, flake.alpha);
      drawer->DrawGraphWithKey(flake.position, "snow.png", 0.1 - 0.005 * i, flake.angle, 0);
      ++flakes;
    }
  }
  kit::SetBlendMode(kit::kBlendNone, 255);
  const std::vector<uint32_t> everyFlake = kit::test::ReadBackBuffer();

  ASSERT_EQ(drawn.size(), 640u * 480u);
  EXPECT_TRUE(drawn == everyFlake);
  // The rows do reach onto the screen.
  long lit = 0;
  for (uint32_t pixel : drawn) lit += (pixel & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 100);
  EXPECT_EQ(flakes, 60);
}

}  // namespace
