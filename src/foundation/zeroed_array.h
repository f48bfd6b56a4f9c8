#pragma once
// A growable array of records whose value with all bytes zero is their
// default, in pages taken from the system: growing moves the pages
// (mremap) instead of copying the records, and new entries are zero
// without being written, so pages not yet used cost no memory. It only
// grows; its memory goes back at destruction. Not thread-safe.

#include <cstddef>
#include <type_traits>

// Page-granular memory for the array: old (bytes long, or null with 0)
// made new_bytes long, keeping its content, the rest zero. When the
// system has no memory left it logs and exits with status 1.
void *xirr_zeroed_pages_resize(void *old, size_t bytes, size_t new_bytes);
void xirr_zeroed_pages_free(void *pages, size_t bytes);
// bytes rounded up to whole pages.
size_t xirr_zeroed_pages_round(size_t bytes);
// Makes the whole pages inside start .. start + bytes resident and writable
// in one call, where the kernel can (MADV_POPULATE_WRITE), instead of one
// fault per page at first write; content is unchanged. For memory about to
// be written through, as a growing store's text is.
void xirr_pages_prefault(void *start, size_t bytes);

template <typename T>
class xirr_zeroed_array {
    static_assert(std::is_trivially_copyable<T>::value, "records are moved as bytes");

public:
    xirr_zeroed_array() = default;
    ~xirr_zeroed_array() { xirr_zeroed_pages_free(items_, bytes_); }
    xirr_zeroed_array(const xirr_zeroed_array &) = delete;
    xirr_zeroed_array &operator=(const xirr_zeroed_array &) = delete;

    size_t size() const { return size_; }
    // Makes entries 0 .. size - 1 exist; the new ones are zero. A smaller
    // size changes nothing.
    void grow(size_t size)
    {
        if (size <= size_)
            return;
        if (size * sizeof(T) > bytes_) {
            const size_t bytes = xirr_zeroed_pages_round(size * sizeof(T));
            items_ = static_cast<T *>(xirr_zeroed_pages_resize(items_, bytes_, bytes));
            bytes_ = bytes;
        }
        size_ = size;
    }
    T &operator[](size_t index) { return items_[index]; }
    const T &operator[](size_t index) const { return items_[index]; }
    T *begin() { return items_; }
    T *end() { return items_ + size_; }
    // Bytes taken from the system (whole pages; unused ones cost nothing).
    size_t held_bytes() const { return bytes_; }

private:
    T *items_ = nullptr;
    size_t size_ = 0;
    size_t bytes_ = 0;
};
