#pragma once
// The records of a scrollback store's layout: chunks, each a piece of a
// display line in one colour, and the display lines that list them. There
// is one chunk per run on a line and one line entry per display line, so
// both are packed: a chunk is 16 bytes and a line 8.
//
// Chunks live in one pool shared by all stores and are named by a 32-bit
// index, 0 being none: a line names its first chunk and each chunk the next
// one of its line. The pool's blocks are never moved or returned to the
// system, so a record stays where it is while it is in use. The pool has no
// lock of its own: all stores are changed from one thread, the
// user-interface thread, and readers hold their store's lock.

#include <cassert>
#include <cstddef>
#include <cstdint>

// A piece of a display line in one colour: it points into a text of the
// store's arena (NUL-terminated there, line feeds and CRs included; the
// chunk itself holds no line feed). Only bytes 0x01..0x7F occur. Its width
// is not kept: a line keeps the width of all its chunks, and a break needs
// the widths of the characters anyway.
struct xirr_textctrl_chunk {
    // The text's address in the low 48 bits (user-space addresses on the
    // 64-bit systems we run on are below 2^47 unless a program asks for
    // higher ones), its length in the high 16.
    uint64_t text_length;
    uint32_t next;     // index of the next chunk of the same list, or 0; the link while free
    uint32_t colour;   // foreground 0xRRGGBB in the low 24 bits, the store's attribute entry above

    const char *text() const { return reinterpret_cast<const char *>(text_length & address_mask); }
    int length() const { return static_cast<int>(text_length >> 48); }
    void set_text(const char *text, int length)
    {
        const uint64_t address = reinterpret_cast<uintptr_t>(text);
        assert((address & ~address_mask) == 0 && length >= 0 && length <= 0xffff);
        text_length = address | static_cast<uint64_t>(length) << 48;
    }
    uint32_t rgb() const { return rgb_of(colour); }
    int attribute_entry() const { return static_cast<int>(colour >> 24); }
    static uint32_t pack_colour(uint32_t rgb, uint8_t attribute_entry)
    {
        return rgb | static_cast<uint32_t>(attribute_entry) << 24;
    }
    static uint32_t rgb_of(uint32_t colour) { return colour & 0xffffff; }
    xirr_textctrl_chunk *next_chunk() const;

    static constexpr uint64_t address_mask = (uint64_t{1} << 48) - 1;
};
static_assert(sizeof(xirr_textctrl_chunk) == 16, "chunk records are 16 bytes");

// One display line, held by value in the line array (so a line moves when
// the array grows or a re-wrap moves it: readers hold the lock). All bytes
// zero is the empty line, which new entries of the array are.
struct xirr_textctrl_line {
    uint32_t first;          // index of the first chunk, 0 for an empty line
    uint32_t hard_end : 1;   // 1 when a line feed ended the line, 0 when wrap did or it is open
    uint32_t width : 31;     // pixels, the sum of the chunk widths, capped at INT_MAX

    const xirr_textctrl_chunk *first_chunk() const;
};
// There is one per display line, so it has no tail pointer: only the line
// being filled is appended to, and the store keeps its last chunk.
static_assert(sizeof(xirr_textctrl_line) == 8, "line entries are 8 bytes");

// The pool's blocks: index i is record i % 2^14 of block i / 2^14.
constexpr int XIRR_TEXTCTRL_CHUNK_BLOCK_BITS = 14;
extern xirr_textctrl_chunk *xirr_textctrl_chunk_blocks[size_t{1} << (32 - XIRR_TEXTCTRL_CHUNK_BLOCK_BITS)];

// The chunk named index; null for 0.
inline xirr_textctrl_chunk *xirr_textctrl_chunk_at(uint32_t index)
{
    constexpr uint32_t slot_mask = (uint32_t{1} << XIRR_TEXTCTRL_CHUNK_BLOCK_BITS) - 1;
    return index ? &xirr_textctrl_chunk_blocks[index >> XIRR_TEXTCTRL_CHUNK_BLOCK_BITS][index & slot_mask]
                 : nullptr;
}

inline xirr_textctrl_chunk *xirr_textctrl_chunk::next_chunk() const { return xirr_textctrl_chunk_at(next); }
inline const xirr_textctrl_chunk *xirr_textctrl_line::first_chunk() const { return xirr_textctrl_chunk_at(first); }

// An unused chunk record (its fields undefined), by index; handing records
// back in reverse order of taking gives them out again in the same order.
// When the system has no memory left, or all 2^32 - 1 indices are taken,
// it logs and exits with status 1.
uint32_t xirr_textctrl_take_chunk();
void xirr_textctrl_release_chunk(uint32_t index);
