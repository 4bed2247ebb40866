// A table of owned objects named by opaque handle values.
//
// A handle packs a slot index, a table tag and the slot's generation, so a stale
// handle (its object deleted, the slot reused) or a handle from another table
// finds nothing instead of the wrong object.
//
// No handle value is ever given out twice: freed slots are reused oldest first, each
// reuse moves the slot's generation on, and a slot whose generation has run out is
// retired for good. So a stale handle stays dead for the life of the process, however
// many objects come and go (a rubber band makes and frees a brush and a region on every
// mouse move). The price is a limit on how many handles a table hands out in all,
// about four thousand million; after that Add reports the table full.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace brisvo {

template <class T>
class HandleTable {
 public:
  // The most slots a table ever makes; `slotLimit` lowers it (tests use a small table).
  static constexpr std::size_t kMaxSlots = (1u << 20) - 1;
  static constexpr std::uint32_t kLastGeneration = (1u << 12) - 1;

  explicit HandleTable(std::uint8_t tag, std::size_t slotLimit = kMaxSlots)
      : tag_(tag), slotLimit_(slotLimit < kMaxSlots ? slotLimit : kMaxSlots) {}

  // Takes ownership; returns the new handle value (never 0), or 0 if the table is full.
  std::uintptr_t Add(std::unique_ptr<T> object) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.front();
      free_.pop_front();
    } else {
      if (slots_.size() >= slotLimit_) return 0;
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    ++live_;
    return Encode(index, slot.generation);
  }

  T* Find(std::uintptr_t handle) const {
    const Slot* slot = SlotFor(handle);
    return slot ? slot->object.get() : nullptr;
  }

  // Removes the object and hands it back; the handle and any copy of it go stale.
  std::unique_ptr<T> Remove(std::uintptr_t handle) {
    Slot* slot = const_cast<Slot*>(SlotFor(handle));
    if (!slot) return nullptr;
    std::unique_ptr<T> object = std::move(slot->object);
    --live_;
    // A slot that has used every generation is never reused.
    if (slot->generation < kLastGeneration) {
      ++slot->generation;
      free_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
    }
    return object;
  }

  // Removes every object; every handle goes stale, as with Remove.
  void RemoveAll() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) Remove(Encode(static_cast<std::uint32_t>(i), slots_[i].generation));
  }

  template <class F>
  void ForEach(F&& visit) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) visit(Encode(static_cast<std::uint32_t>(i), slots_[i].generation), *slots_[i].object);
  }

  std::size_t Count() const { return live_; }

 private:
  struct Slot {
    std::unique_ptr<T> object;
    std::uint32_t generation = 1;  // 1 to kLastGeneration
  };
  static constexpr int kIndexBits = 20;
  static constexpr std::uintptr_t kIndexMask = (std::uintptr_t{1} << kIndexBits) - 1;

  // Kept within 32 bits: the program passes some handles through 32-bit fields.
  std::uintptr_t Encode(std::uint32_t index, std::uint32_t generation) const {
    return (static_cast<std::uintptr_t>(generation) << kIndexBits | (index + 1)) ^
           (static_cast<std::uintptr_t>(tag_) << 24);
  }

  const Slot* SlotFor(std::uintptr_t handle) const {
    if (handle == 0 || handle > 0xffffffffu) return nullptr;
    std::uintptr_t plain = handle ^ (static_cast<std::uintptr_t>(tag_) << 24);
    std::uint32_t index = static_cast<std::uint32_t>(plain & kIndexMask);
    std::uint32_t generation = static_cast<std::uint32_t>(plain >> kIndexBits);
    if (index == 0 || index > slots_.size()) return nullptr;
    const Slot& slot = slots_[index - 1];
    if (!slot.object || slot.generation != generation) return nullptr;
    return &slot;
  }

  std::uint8_t tag_;
  std::size_t slotLimit_;
  std::vector<Slot> slots_;
  std::deque<std::uint32_t> free_;  // oldest freed first
  std::size_t live_ = 0;
};

}  // namespace brisvo
