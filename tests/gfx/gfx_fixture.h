// A fresh headless machine and a driver with no mode, for the driver's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "gfx/driver.h"
#include "platform/headless/headless_machine.h"

class GfxTest : public testing::Test {
 public:
  void SetUp() override {
    machine_ = &platform::install_headless();
    gfx_driver_reset();
  }

  // Mode 0x12 with the standard palette; page_count off-screen pages.
  void graphics(int16_t page_count = 0) {
    int16_t status = -1;
    gfx_set_mode(0x12, page_count, &status);
    ASSERT_EQ(status, 0);
  }

  int16_t call(int16_t op, void* a1 = nullptr, void* a2 = nullptr, void* a3 = nullptr, void* a4 = nullptr) {
    int16_t status = -1;
    gfx_driver_call(&op, a1, a2, a3, a4, &status);
    return status;
  }

  int16_t set_area(int16_t page, Rect r) {
    int16_t status = -1;
    gfx_set_area(page, &r, &status);
    return status;
  }

  Rect get_area(int16_t page) {
    Rect r{-9, -9, -9, -9};
    int16_t status = -1;
    gfx_get_area(page, &r, &status);
    EXPECT_EQ(status, 0);
    return r;
  }

  // Fills a rectangle of page 0 through the driver.
  void fill(Rect r, int16_t colour) {
    ASSERT_EQ(set_area(0, r), 0);
    int16_t status = -1;
    gfx_fill_area(colour, &status);
    ASSERT_EQ(status, 0);
  }

  uint8_t* screen() { return machine_->display().pixels(); }
  uint8_t& pixel(int x, int y) { return machine_->display().pixel(x, y); }

  platform::HeadlessMachine* machine_ = nullptr;
};

inline bool operator==(const Rect& a, const Rect& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
