/*
 * Gives the GTK widget of a self-drawn wx window its own ATK object whose AtkText methods read
 * text and caret from an xirr_accessible_text_source. xirr_expose_text stores the source, an
 * editable flag and the new object as data on the widget, and replaces the widget class's
 * get_accessible hook so the toolkit returns that object for this widget while other widgets of
 * the class keep the class's earlier answer. xirr_report_text_change turns the difference between
 * old and new text into remove and insert signals plus a caret move. Every offset is counted in
 * characters, not bytes.
 */
#include "widgets/accessible_text.h"

#include "access/text_change.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

// A widget accessible with AtkText over an xirr_accessible_text_source.
struct XirrTextAccessible {
    GtkWidgetAccessible parent;
};
struct XirrTextAccessibleClass {
    GtkWidgetAccessibleClass parent_class;
};

namespace {

// Keys of the data set on the exposed widget; release_accessible clears the source and accessible
// entries when the widget is destroyed, while the editable flag stays.
const char source_key[] = "xirr-text-source";
const char accessible_key[] = "xirr-text-accessible";
const char editable_key[] = "xirr-text-editable";

void text_interface_init(AtkTextIface *iface);

}  // namespace

// Registers the type as a subclass of the GTK widget accessible that also implements AtkText
// through text_interface_init.
G_DEFINE_TYPE_WITH_CODE(XirrTextAccessible, xirr_text_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, text_interface_init))

namespace {

GtkWidget *widget_of(gpointer accessible)
{
    return gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
}

// Null when the object has lost its widget or the widget was never exposed; callers then answer
// with empty text or offset 0.
xirr_accessible_text_source *source_of(gpointer accessible)
{
    GtkWidget *widget = widget_of(accessible);
    return widget ? static_cast<xirr_accessible_text_source *>(g_object_get_data(G_OBJECT(widget), source_key))
                  : nullptr;
}

std::string text_of(gpointer accessible)
{
    xirr_accessible_text_source *source = source_of(accessible);
    return source ? source->accessible_text() : std::string();
}

// Byte index of character offset in text, clamped to the text.
size_t byte_at(const std::string &text, long offset)
{
    // Offsets past the end clamp to the character count and negatives to 0; for "héllo" (6 bytes)
    // offset 2 gives byte 3 and offset 99 gives byte 6.
    const long count = xirr_utf8_length(text);
    offset = std::max(0L, std::min(offset, count));
    return g_utf8_offset_to_pointer(text.c_str(), offset) - text.c_str();
}

gchar *slice(const std::string &text, long start, long end)
{
    // A negative end means the end of the text, as ATK passes -1; an end before start gives an
    // empty string because to is raised to from. The caller frees the newly allocated result.
    if (end < 0)
        end = xirr_utf8_length(text);
    const size_t from = byte_at(text, start);
    const size_t to = std::max(from, byte_at(text, end));
    return g_strndup(text.c_str() + from, to - from);
}

gchar *get_text(AtkText *self, gint start, gint end)
{
    return slice(text_of(self), start, end);
}

gint get_character_count(AtkText *self)
{
    return static_cast<gint>(xirr_utf8_length(text_of(self)));
}

gint get_caret_offset(AtkText *self)
{
    xirr_accessible_text_source *source = source_of(self);
    return source ? static_cast<gint>(source->accessible_caret()) : 0;
}

gunichar get_character_at_offset(AtkText *self, gint offset)
{
    const std::string text = text_of(self);
    const size_t at = byte_at(text, offset);
    // An offset at or past the end gives character 0.
    return at < text.size() ? g_utf8_get_char(text.c_str() + at) : 0;
}

// The character, word or line around offset, as [*start, *end).
gchar *get_string_at_offset(AtkText *self, gint offset, AtkTextGranularity granularity, gint *start,
                            gint *end)
{
    const std::string text = text_of(self);
    const long count = xirr_utf8_length(text);
    // Out-of-range offsets are clamped, so an offset past the end yields an empty range at the end
    // for characters.
    const long at = std::max(0L, std::min<long>(offset, count));
    // Characters, as code points, so that ranges are counted in characters.
    std::vector<gunichar> chars;
    for (const char *p = text.c_str(); *p; p = g_utf8_next_char(p))
        chars.push_back(g_utf8_get_char(p));
    // Character granularity is [at, at + 1), empty at the end of the text.
    long from = at, to = std::min(at + 1, count);
    if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        // Word: the range grows both ways until whitespace, so in "go north" offset 4 gives [3,
        // 8), "north".
        while (from > 0 && !g_unichar_isspace(chars[from - 1]))
            from--;
        while (to < count && !g_unichar_isspace(chars[to]))
            to++;
    } else if (granularity != ATK_TEXT_GRANULARITY_CHAR) {   // line, sentence, paragraph: the line
        // Every other granularity takes the line, from just after the previous line feed up to and
        // including the next; in "ab\ncd" offset 1 gives [0, 3) and offset 4 gives [3, 5).
        while (from > 0 && chars[from - 1] != '\n')
            from--;
        to = at;
        while (to < count && chars[to] != '\n')
            to++;
        to = std::min(to + 1, count);   // with its line feed
    }
    *start = static_cast<gint>(from);
    *end = static_cast<gint>(to);
    return slice(text, from, to);
}

gchar *get_text_at_offset(AtkText *self, gint offset, AtkTextBoundary boundary, gint *start, gint *end)
{
    // Word start and word end boundaries give the same word range, and every boundary other than
    // character and word falls to the line.
    AtkTextGranularity granularity = ATK_TEXT_GRANULARITY_LINE;
    if (boundary == ATK_TEXT_BOUNDARY_CHAR)
        granularity = ATK_TEXT_GRANULARITY_CHAR;
    else if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END)
        granularity = ATK_TEXT_GRANULARITY_WORD;
    return get_string_at_offset(self, offset, granularity, start, end);
}

// No selection is ever reported; get_selection answers with an empty range and no text.
gint get_n_selections(AtkText *)
{
    return 0;
}

gchar *get_selection(AtkText *, gint, gint *start, gint *end)
{
    *start = *end = 0;
    return nullptr;
}

void text_interface_init(AtkTextIface *iface)
{
    iface->get_text = get_text;
    iface->get_character_count = get_character_count;
    iface->get_caret_offset = get_caret_offset;
    iface->get_character_at_offset = get_character_at_offset;
    iface->get_text_at_offset = get_text_at_offset;
    iface->get_string_at_offset = get_string_at_offset;
    iface->get_n_selections = get_n_selections;
    iface->get_selection = get_selection;
}

// Adds to the parent's states: an editable widget becomes editable and single-line, a read-only
// one read-only and multi-line.
AtkStateSet *ref_state_set(AtkObject *self)
{
    AtkStateSet *states = ATK_OBJECT_CLASS(xirr_text_accessible_parent_class)->ref_state_set(self);
    GtkWidget *widget = widget_of(self);
    if (widget) {
        const bool editable = g_object_get_data(G_OBJECT(widget), editable_key) != nullptr;
        atk_state_set_add_state(states, editable ? ATK_STATE_EDITABLE : ATK_STATE_READ_ONLY);
        atk_state_set_add_state(states, editable ? ATK_STATE_SINGLE_LINE : ATK_STATE_MULTI_LINE);
    }
    return states;
}

// The toolkit asks a widget's class for its accessible object; for the
// widgets exposed here the answer is theirs, for every other widget of
// the class what the class answered before.
using get_accessible_fn = AtkObject *(*)(GtkWidget *);
// Each patched class with the hook it had before; patch_class appends, get_accessible searches.
std::vector<std::pair<GtkWidgetClass *, get_accessible_fn>> patched_classes;

AtkObject *get_accessible(GtkWidget *widget)
{
    if (auto *own = static_cast<AtkObject *>(g_object_get_data(G_OBJECT(widget), accessible_key)))
        return own;
    // For a widget not exposed, walks from its own type up through its parents and calls the saved
    // hook of the first patched class found, so a subclass of a patched class still gets its
    // earlier answer.
    for (GType type = G_OBJECT_TYPE(widget); type; type = g_type_parent(type))
        for (const auto &[klass, original] : patched_classes)
            if (G_TYPE_FROM_CLASS(klass) == type)
                return original(widget);
    return nullptr;
}

void patch_class(GtkWidgetClass *klass)
{
    // Saving get_accessible as the class's original would make get_accessible call itself for
    // every widget not exposed, so an already patched class is left alone.
    if (klass->get_accessible == get_accessible)
        return;
    patched_classes.emplace_back(klass, klass->get_accessible);
    klass->get_accessible = get_accessible;
}

void release_accessible(GtkWidget *widget, gpointer accessible)
{
    // Runs on the widget's destroy signal: both pointers are dropped so nothing reaches the source
    // afterwards, the object is detached from the widget and the reference from g_object_new is
    // released.
    g_object_set_data(G_OBJECT(widget), accessible_key, nullptr);
    g_object_set_data(G_OBJECT(widget), source_key, nullptr);
    gtk_accessible_set_widget(GTK_ACCESSIBLE(accessible), nullptr);
    g_object_unref(accessible);
}

// The widget that has the keyboard focus of a wx window: the drawing area
// of windows that have one.
GtkWidget *focus_widget(wxWindow *window)
{
    return window->GetConnectWidget();
}

}  // namespace

static void xirr_text_accessible_class_init(XirrTextAccessibleClass *klass)
{
    // Only the state set is overridden; everything else comes from the GTK widget accessible.
    ATK_OBJECT_CLASS(klass)->ref_state_set = ref_state_set;
}

static void xirr_text_accessible_init(XirrTextAccessible *) {}

void xirr_expose_text(wxWindow *window, xirr_accessible_text_source *source, const char *name, bool editable)
{
    GtkWidget *widget = focus_widget(window);
    GObject *object = G_OBJECT(widget);
    g_object_set_data(object, source_key, source);
    g_object_set_data(object, editable_key, editable ? GINT_TO_POINTER(1) : nullptr);
    // The object is made, initialized, given role and name and stored on the widget before the
    // class is patched, so the first request for the widget's accessible finds it.
    auto *accessible = ATK_OBJECT(g_object_new(xirr_text_accessible_get_type(), "widget", widget, nullptr));
    atk_object_initialize(accessible, widget);
    atk_object_set_role(accessible, editable ? ATK_ROLE_ENTRY : ATK_ROLE_TEXT);
    atk_object_set_name(accessible, name);
    g_object_set_data(object, accessible_key, accessible);
    // The object is passed as the handler's data, which is how release_accessible knows what to
    // unref.
    g_signal_connect(widget, "destroy", G_CALLBACK(release_accessible), accessible);
    patch_class(GTK_WIDGET_GET_CLASS(widget));
}

void xirr_report_text_change(wxWindow *window, const std::string &before, const std::string &after, long caret)
{
    // A window never exposed has no stored object and gets no signals.
    auto *accessible = static_cast<AtkObject *>(g_object_get_data(G_OBJECT(focus_widget(window)), accessible_key));
    if (!accessible)
        return;
    if (before != after) {
        const xirr_text_change change = xirr_diff_text(before, after);
        // The removed text is cut from before by character position and count, and the inserted
        // count is the character length of the new text, not its bytes; removal is emitted before
        // insertion.
        if (change.removed > 0) {
            gchar *removed = slice(before, change.position, change.position + change.removed);
            g_signal_emit_by_name(accessible, "text-remove", (gint)change.position, (gint)change.removed, removed);
            g_free(removed);
        }
        if (!change.inserted.empty())
            g_signal_emit_by_name(accessible, "text-insert", (gint)change.position,
                                  (gint)xirr_utf8_length(change.inserted), change.inserted.c_str());
    }
    // The caret move is sent even when the text is unchanged, so moving the caret alone still
    // reaches the screen reader.
    g_signal_emit_by_name(accessible, "text-caret-moved", (gint)caret);
}

void xirr_set_accessible_name(wxWindow *window, const char *name)
{
    // Unlike exposed windows, these use whatever object the toolkit returns for the widget.
    atk_object_set_name(gtk_widget_get_accessible(focus_widget(window)), name);
}

void xirr_set_accessible_button(wxWindow *window, const char *label)
{
    AtkObject *accessible = gtk_widget_get_accessible(focus_widget(window));
    atk_object_set_role(accessible, ATK_ROLE_PUSH_BUTTON);
    atk_object_set_name(accessible, label);
}
