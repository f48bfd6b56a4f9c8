/*
 * Keeps installed-file records in a linked list for ordered saving and in a pointer hash table for
 * lookup by name; each add and remove updates both, along with tail and the entries count.
 * load_file appends parsed lines at the tail, set inserts new names at the head or updates in
 * place, drop_missing_files prunes records whose files are gone, and save_file writes the list in
 * order through an atomic file.
 */
#include "updater/file_manifest.h"

#include "config/atomic_file.h"
#include "foundation/bounded_text.h"
#include "foundation/debug_log.h"
#include "foundation/file_info.h"
#include "foundation/hash_text.h"
#include "foundation/text_utils.h"

#include <cstdio>
#include <cstring>

namespace {

// Entries are hashed by their record name and lookup keys (std::string) by the same text, so a key
// reaches its entry's bucket; entry_matches then compares the names exactly.
uint32_t hash_entry(const void *thing)
{
    return hash_text(static_cast<const mzu_file_manifest::entry *>(thing)->record.name.c_str());
}

uint32_t hash_name(const void *key) { return hash_text(static_cast<const std::string *>(key)->c_str()); }

int entry_matches(const void *thing, const void *key)
{
    return static_cast<const mzu_file_manifest::entry *>(thing)->record.name == *static_cast<const std::string *>(key);
}

constexpr int line_size = 1024;     // lines of the local file: 1023 characters at most

}  // namespace

mzu_file_manifest::mzu_file_manifest() : table(hash_entry, hash_name, entry_matches) {}

void mzu_file_manifest::clear()
{
    while (head) {
        entry *next = head->next;
        // Removed from the table before delete, so the table never holds a freed pointer.
        table.remove(head);
        delete head;
        head = next;
    }
    tail = nullptr;
    entries = 0;
}

void mzu_file_manifest::append(const xirr_manifest_record &record)
{
    entry *e = new entry{record, nullptr};
    // Appending at tail keeps the file's line order, which save_file reproduces.
    if (tail)
        tail->next = e;
    else
        head = e;
    tail = e;
    table.add(e);
    entries++;
}

int mzu_file_manifest::load_file(const char *path)
{
    FILE *file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return 0;
    char line[line_size];
    int ok = 1;
    while (fget_line(file, line, sizeof line) > 0) {
        xirr_manifest_record record;
        xirr_manifest_line_result result = xirr_parse_manifest_line(line, strlen(line), "file manifest", &record);
        // A syntax error stops reading, keeping the records already appended, and 0 is returned;
        // results other than a record or a syntax error add nothing.
        if (result == XIRR_MANIFEST_SYNTAX) {
            ok = 0;
            break;
        }
        if (result == XIRR_MANIFEST_RECORD)
            append(record);
    }
    fclose(file);
    return ok;
}

int mzu_file_manifest::save_file(const char *path) const
{
    xirr_atomic_file file(path);
    FILE *out = file.stream();
    if (out) {
        fputs("# This is an automatically generated file - do not modify\n"
              "# It contains a list of the files currently managed by the\n"
              "# updater.  Changing or deleting it may cause your next\n"
              "# update to download far more things than it needs.\n"
              "\n", out);
        for (const entry *e = head; e; e = e->next) {
            const xirr_manifest_record &r = e->record;
            // A hash of 19 characters or fewer is only logged; the record is still written.
            if (r.hash.size() <= 19 && xirr_debug_level > 0)
                xirr_debug_printf("Error in mzu_file_manifest::save_file(), file '%s' had short hash len of %d.\n",
                                  r.name.c_str(), static_cast<int>(r.hash.size()));
            // The size is padded to ten columns: 512 is written as seven blanks followed by 512.
            fprintf(out, "%s %10d %s\n", r.hash.c_str(), r.size, r.name.c_str());
        }
    }
    // The old file is replaced only when the header and every line went out without a stream error
    // and the commit succeeded.
    if (out && !ferror(out) && file.commit())
        return 1;
    if (xirr_debug_class_enabled(XIRR_LOG_GIVE_UP)) {
        xirr_bounded_text text;
        text.append("Error in mzu_file_manifest::save_file() - unable to save file '");
        text.append(path);
        text.append("'.");
        xirr_debug_log(text.c_str(), XIRR_LOG_GIVE_UP);
    }
    return 0;
}

void mzu_file_manifest::unlink_entry(entry *previous, entry *current)
{
    // A null previous means current is the head.
    if (previous)
        previous->next = current->next;
    else
        head = current->next;
    // Removing the last entry moves tail back to previous, or to null when the list empties.
    if (tail == current)
        tail = previous;
    table.remove(current);
    delete current;
    entries--;
}

int mzu_file_manifest::drop_missing_files(const char *folder)
{
    int dropped = 0;
    entry *previous = nullptr;
    for (entry *e = head; e;) {
        // next is taken before unlink_entry deletes e; previous advances only past kept entries,
        // so it is always the node in front of e.
        entry *next = e->next;
        xirr_bounded_text path;
        path.append(folder);
        path.append("/");
        path.append(e->record.name.c_str());
        // A path that filled the bounded text is dropped too, as its file cannot be checked.
        if (!path.full() && is_regular_file(path.c_str())) {
            previous = e;
        } else {
            unlink_entry(previous, e);
            dropped++;
        }
        e = next;
    }
    return dropped;
}

const xirr_manifest_record *mzu_file_manifest::find(const std::string &name) const
{
    const entry *e = static_cast<const entry *>(table.find(&name));
    return e ? &e->record : nullptr;
}

void mzu_file_manifest::set(const std::string &name, const std::string &hash, int size)
{
    entry *e = static_cast<entry *>(table.find(&name));
    if (!e) {
        // New records go to the front; tail is set only when the list was empty.
        e = new entry{xirr_manifest_record{name, hash, size}, head};
        head = e;
        if (!tail)
            tail = e;
        table.add(e);
        entries++;
        return;
    }
    // An existing record keeps its place in the list.
    e->record.hash = hash;
    e->record.size = size;
}
