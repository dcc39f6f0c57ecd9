// The expanded-memory store: pages of 16,384 bytes handed out under handles, made
// addressable one at a time by mapping them into a physical page of the page frame.
// The fonts use physical page 1 as their only window.
//
// This machine has no expanded-memory manager, so the store brings its own over
// ordinary memory: a pool of 16 KB blocks standing for logical pages and a fixed
// 16 KB window per physical page. Mapping a page writes the window back to the page
// it showed and fills it from the new one.
#pragma once

#include <cstdint>

#include "gfx/font.h"

constexpr uint32_t EMS_PAGE_SIZE = 16384;

// One entry of the manager's mappable page table.
struct EmsMappablePage {
  uint16_t segment;        // of the physical page
  uint16_t physical_page;  // its number
};
static_assert(sizeof(EmsMappablePage) == 4);

// What the store read from the manager, once, on first use.
struct EmsStore {
  uint16_t ready;        // set once the manager was found and the table read
  uint16_t frame_count;  // entries of frames
  EmsMappablePage frames[256];
};
extern EmsStore ems_store;

// 1 when a manager answers and has at least one unallocated page, else 0.
int16_t ems_present();
// Reads the manager's mappable page table and its entry count into ems_store.
void ems_read_frames();
// Address of physical page p of the frame, or null without a manager or such a page.
uint8_t* ems_frame(uint16_t physical_page);
// Pages needed for a byte count, rounded up.
uint16_t ems_page_count(uint32_t bytes);
// A handle owning that many pages, or -1 when the manager refuses.
int16_t ems_alloc(uint16_t pages);
// Maps a logical page of a handle into a physical page: 1 on success, 0 on failure.
int16_t ems_map(uint16_t physical_page, uint16_t logical_page, int16_t handle);
// Allocates pages for the font's size and stores the handle in its record: 1 or 0.
int16_t ems_alloc_for(FontHandle font);
// Releases the font's handle: 1 or 0.
int16_t ems_release(FontHandle font);

// The manager beneath the store. The program starts with one present; tests replace
// it with one of another size or take it away. Either discards every handle and
// clears the store's ready flag, as after a restart of the machine.
// A manager holds total_pages logical pages and physical pages 0 .. physical_pages - 1
// (at most 12).
void ems_install_manager(uint16_t total_pages, uint16_t physical_pages);
void ems_remove_manager();
// Unallocated pages of the manager (0 without one).
uint16_t ems_free_pages();
