#pragma once
// mzu_file_manifest: the records of the files the updater has installed, in
// a singly linked list (save order) with a hash table keyed by the exact file
// name. Records loaded from the file keep their order; records added later
// go to the front. The file is written in full, atomically, on every save.

#include "foundation/pointer_hash_table.h"
#include "updater/manifest_line.h"

class mzu_file_manifest {
public:
    struct entry {
        xirr_manifest_record record;
        entry *next = nullptr;
    };

    mzu_file_manifest();
    ~mzu_file_manifest() { clear(); }
    mzu_file_manifest(const mzu_file_manifest &) = delete;
    mzu_file_manifest &operator=(const mzu_file_manifest &) = delete;

    // Appends the records of the file at path (lines of up to 1023
    // characters). 1 when the whole file was read; 0 when it cannot be
    // opened or a line has a syntax error, the records before it staying.
    // Lines with refused names are skipped.
    int load_file(const char *path);
    // Writes the header comment, an empty line and one "%s %10d %s" line per
    // record. 1 on success; 0 (logged) when the file could not be replaced,
    // the old one then staying whole.
    int save_file(const char *path) const;
    // Removes every record whose file (folder, "/", name) is not a regular
    // file any more; returns the number removed.
    int drop_missing_files(const char *folder);

    const xirr_manifest_record *find(const std::string &name) const;
    // Sets the hash and size of the record of that name, adding it at the
    // front when there is none.
    void set(const std::string &name, const std::string &hash, int size);
    int count() const { return entries; }
    const entry *first() const { return head; }
    void clear();

private:
    void append(const xirr_manifest_record &record);
    void unlink_entry(entry *previous, entry *current);

    entry *head = nullptr;
    entry *tail = nullptr;
    int entries = 0;
    VoidPointerHashTable table;
};
