/*
 * Simulates an expanded-memory manager on the heap and offers the calls that fonts use to get and
 * give back pages in it. A Manager owns the logical pages of each handle and a few window buffers;
 * mapping copies a page into a window, and the window's bytes go back to their page when that
 * window is mapped again. ems_store caches the manager's page table, which is read on first use
 * and cleared whenever a manager is installed or removed. Callers allocate a handle, map its pages
 * and reach the bytes through ems_frame.
 */
#include "gfx/ems.h"

#include <cstring>
#include <memory>
#include <vector>

EmsStore ems_store{};

namespace {

// The expanded-memory manager, kept in ordinary memory. Its operations are those of
// the manager's interrupt: status, page counts, allocate, map, release, page table.
class Manager {
 public:
  Manager(uint16_t total_pages, uint16_t physical_pages) : total_pages_(total_pages) {
    // Requests beyond twelve windows are cut without an error, as a thirteenth would start at
    // segment 0x10000, which does not fit 16 bits.
    for (uint16_t p = 0; p < physical_pages && p < kMaxPhysicalPages; ++p) {
      windows_.push_back(Window{static_cast<uint16_t>(kFirstSegment + p * kSegmentsPerPage), p,
                                std::make_unique<uint8_t[]>(EMS_PAGE_SIZE), -1, 0});
    }
  }

  uint16_t unallocated() const { return total_pages_ - allocated_; }

  int16_t allocate(uint16_t pages) {
    // Like the manager's function 43h: no zero-page handles, no more than there is.
    if (pages == 0 || pages > unallocated()) return -1;
    // Takes the lowest free number, so released handles are reused. The first allocation grows the
    // table to two slots and leaves slot 0 unused.
    size_t h = 1;  // handle 0 belongs to the operating system
    while (h < handles_.size() && handles_[h].in_use) ++h;
    if (h > kMaxHandle) return -1;
    if (h >= handles_.size()) handles_.resize(h + 1);
    Handle& owner = handles_[h];
    owner.in_use = true;
    owner.pages.clear();
    for (uint16_t i = 0; i < pages; ++i) owner.pages.push_back(std::make_unique<uint8_t[]>(EMS_PAGE_SIZE));
    allocated_ += pages;
    return static_cast<int16_t>(h);
  }

  // All arguments are checked before anything changes, so a failed call leaves the window as it
  // was.
  bool map(uint16_t physical_page, uint16_t logical_page, int16_t handle) {
    Window* w = window_of_page(physical_page);
    Handle* owner = handle_of(handle);
    if (!w || !owner || logical_page >= owner->pages.size()) return false;
    // Has to precede the copy, which overwrites the window and would lose what was written there.
    // It also keeps those bytes when the same page is mapped again.
    write_back(*w);
    std::memcpy(w->bytes.get(), owner->pages[logical_page].get(), EMS_PAGE_SIZE);
    w->handle = handle;
    w->logical = logical_page;
    return true;
  }

  bool release(int16_t handle) {
    Handle* owner = handle_of(handle);
    if (!owner) return false;
    // Detaches the windows first; otherwise a later write-back could put old bytes into the pages
    // of a new owner of the same handle number.
    for (Window& w : windows_)
      if (w.handle == handle) w.handle = -1;
    // Needs the page count, so it must come before the clear.
    allocated_ -= static_cast<uint16_t>(owner->pages.size());
    owner->pages.clear();
    owner->in_use = false;
    return true;
  }

  uint16_t read_table(EmsMappablePage* out, uint16_t capacity) const {
    uint16_t n = 0;
    for (const Window& w : windows_) {
      if (n == capacity) break;
      out[n++] = {w.segment, w.physical_page};
    }
    return n;
  }

  // The buffer stays at one address for the manager's lifetime; mapping changes its contents, not
  // its place.
  uint8_t* window_at_segment(uint16_t segment) {
    for (Window& w : windows_)
      if (w.segment == segment) return w.bytes.get();
    return nullptr;
  }

 private:
  static constexpr uint16_t kFirstSegment = 0xD000;
  static constexpr uint16_t kSegmentsPerPage = EMS_PAGE_SIZE / 16;
  static constexpr size_t kMaxHandle = 254;
  static constexpr uint16_t kMaxPhysicalPages = 12;  // segments 0xD000 to 0xFC00

  struct Window {
    uint16_t segment;
    uint16_t physical_page;
    std::unique_ptr<uint8_t[]> bytes;
    int16_t handle;  // whose page the window shows, -1 none
    uint16_t logical;
  };
  struct Handle {
    bool in_use = false;
    std::vector<std::unique_ptr<uint8_t[]>> pages;
  };

  Window* window_of_page(uint16_t physical_page) {
    for (Window& w : windows_)
      if (w.physical_page == physical_page) return &w;
    return nullptr;
  }
  // Rejects 0 and negative numbers, so the -1 of an empty window makes write_back do nothing. The
  // pointer must not be kept across allocate, which may resize the table.
  Handle* handle_of(int16_t handle) {
    if (handle <= 0 || static_cast<size_t>(handle) >= handles_.size() || !handles_[handle].in_use) return nullptr;
    return &handles_[handle];
  }
  // What was written into a window belongs to the page it shows.
  void write_back(Window& w) {
    if (Handle* owner = handle_of(w.handle)) std::memcpy(owner->pages[w.logical].get(), w.bytes.get(), EMS_PAGE_SIZE);
  }

  uint16_t total_pages_;
  uint16_t allocated_ = 0;
  std::vector<Window> windows_;
  std::vector<Handle> handles_;
};

constexpr uint16_t kDefaultPages = 256;  // 4 MB
constexpr uint16_t kDefaultPhysicalPages = 4;

// Returns a reference so that installing and removing can replace the manager. After a removal it
// stays null, as the default is built only on the first call.
std::unique_ptr<Manager>& manager() {
  static std::unique_ptr<Manager> m = std::make_unique<Manager>(kDefaultPages, kDefaultPhysicalPages);
  return m;
}

// Finds the manager and reads its page table on first use; a failed test is tried
// again on the next call.
bool become_ready() {
  if (ems_store.ready) return true;
  if (!ems_present()) return false;
  ems_read_frames();
  ems_store.ready = 1;
  return true;
}

}  // namespace

// A manager with every page allocated counts as absent. Once become_ready has succeeded it no
// longer asks, so using up the pages later does not shut out ems_frame.
int16_t ems_present() {
  const auto& m = manager();
  return m && m->unallocated() != 0 ? 1 : 0;
}

void ems_read_frames() { ems_store.frame_count = manager() ? manager()->read_table(ems_store.frames, 256) : 0; }

uint8_t* ems_frame(uint16_t physical_page) {
  if (!become_ready()) return nullptr;
  for (uint16_t i = 0; i < ems_store.frame_count; ++i)
    if (ems_store.frames[i].physical_page == physical_page)
      return manager() ? manager()->window_at_segment(ems_store.frames[i].segment) : nullptr;
  return nullptr;
}

// Rounds up without adding to bytes first, which could overflow near the 32-bit limit. With 16 KB
// pages, 16385 bytes give 1, then 2 because 16384 falls short.
uint16_t ems_page_count(uint32_t bytes) {
  uint32_t q = bytes / EMS_PAGE_SIZE;
  if (q * EMS_PAGE_SIZE < bytes) ++q;
  return static_cast<uint16_t>(q);
}

int16_t ems_alloc(uint16_t pages) { return manager() ? manager()->allocate(pages) : -1; }

int16_t ems_map(uint16_t physical_page, uint16_t logical_page, int16_t handle) {
  return manager() && manager()->map(physical_page, logical_page, handle) ? 1 : 0;
}

// A font of size 0 needs no pages and is refused by the manager, giving 0. ems_handle is written
// only on success.
int16_t ems_alloc_for(FontHandle font) {
  if (!font || !become_ready()) return 0;
  // A page count past 16 bits is more than any manager holds.
  if (font->size > uint32_t{0xFFFF} * EMS_PAGE_SIZE) return 0;
  int16_t handle = ems_alloc(ems_page_count(font->size));
  if (handle == -1) return 0;
  font->ems_handle = handle;
  return 1;
}

int16_t ems_release(FontHandle font) { return font && manager() && manager()->release(font->ems_handle) ? 1 : 0; }

// Destroys the previous manager with its pages and windows, so earlier handles and ems_frame
// pointers are no longer valid. Clearing ems_store makes the next use read the new page table.
void ems_install_manager(uint16_t total_pages, uint16_t physical_pages) {
  manager() = std::make_unique<Manager>(total_pages, physical_pages);
  ems_store = EmsStore{};
}

void ems_remove_manager() {
  manager().reset();
  ems_store = EmsStore{};
}

uint16_t ems_free_pages() { return manager() ? manager()->unallocated() : 0; }
