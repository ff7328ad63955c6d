#pragma once

#include "base/TickDoba.h"

#include <QColor>
#include <QListWidget>

#include <string>
#include <utility>
#include <vector>

class QMenu;
class QPainter;
class QStyleOptionViewItem;

// The owner-drawn list box of the whole system: items drawn in columns laid out in dialog units,
// rows coloured alternately or by the owner, items made of highlighted segments, typing search,
// the Insert and Delete keys forwarded to the parent dialog as commands, and the parent asked for
// whatever the list does not hold itself (texts, colours, segments, search texts).

// Alignments of a column, as the system's text alignment values.
enum : int { kColumnLeft = 0, kColumnRight = 2, kColumnCentre = 6 };

struct SExtListBoxColumn {
    int width = 0; // horizontal dialog units; 0 shares the width that the fixed columns leave
    int align = kColumnLeft;
};

// The colours of one item (of one column while it is drawn).
struct SExtListBoxItemColours {
    int column = 0;
    QColor text;
    QColor background;
    QColor selectedText;
    QColor selectedBackground;
};

// One highlighted segment of an item.
struct tagEXTLISTBOXHILITESTRUCT {
    int column = 0;
    std::string text;
    const QFont* font = nullptr; // null: the list's font
    // An italic segment gets half an average letter more, so its slanted end is not cut.
    bool italicOverhang = true;
    SExtListBoxItemColours colours;
};

// The segments of one item in drawing order, grouped by column, with the item's default colours
// and the two values that the list's owner set for the filler.
class CSExtListBoxHiliteArray : public std::vector<tagEXTLISTBOXHILITESTRUCT> {
public:
    // Appends a segment in the item's default colours.
    tagEXTLISTBOXHILITESTRUCT& AddSegment(int column, std::string text, const QFont* font = nullptr);

    SExtListBoxItemColours m_defaultColours;
    void* m_pOwnerData = nullptr;
    int m_nOwnerValue = 0;
};

// The commands that the list box sends to its parent.
enum : int {
    kListCommandInsert = 40963,
    kListCommandDelete = 40964,
    kListCommandAlternate = 40965,
    kListMenuDelete = 40969,
    kListMenuAlternate = 40970,
};

// What the list box asks of the dialog it lives in. Each answer is optional: a parent that does not
// answer leaves the empty text, the default colours and no segments.
class CExtListBoxParent {
public:
    virtual void OnListItemText(int /*index*/, std::string& /*text*/) {}
    virtual void OnListItemColours(int /*index*/, SExtListBoxItemColours& /*colours*/) {}
    virtual void OnListItemHighlights(int /*index*/, CSExtListBoxHiliteArray& /*segments*/) {}
    virtual void OnListSearchText(int /*index*/, std::string& /*text*/) {}
    virtual void OnListCommand(int /*command*/) {}
    // Typing search moved the selection.
    virtual void OnListSelChange() {}
    // Whether a command of the parent can be given now (the context menu greys it otherwise).
    virtual bool IsListCommandEnabled(int /*command*/) { return true; }

protected:
    ~CExtListBoxParent() = default;
};

class CExtListBox : public QListWidget {
public:
    explicit CExtListBox(std::vector<SExtListBoxColumn> columns = {}, QWidget* parent = nullptr);

    void SetListParent(CExtListBoxParent* parent) { m_pParent = parent; }
    // Replaces the columns; typing search starts a new word.
    void SetTabStopsEx(std::vector<SExtListBoxColumn> columns);
    const std::vector<SExtListBoxColumn>& GetColumns() const { return m_columns; }

    // The options that dialogs pass at start-up.
    void SetTypingSearch(bool on);
    void SetAlternateRows(bool on) { m_bAlternateRows = on; }
    void SetOwnerColours(bool on) { m_bOwnerColours = on; }
    void SetHighlightSegments(bool on) { m_bSegments = on; }
    void SetLineHeightFactor(double factor);
    void SetOwnerValues(void* data, int value);
    // Items whose texts the parent gives (the list keeps no strings).
    void SetHasStrings(bool on) { m_bHasStrings = on; }
    void SetContextMenu(int menuId, int subMenu);
    // The width over which the list scrolls sideways; 0 for the view's width.
    void SetHorizontalExtent(int pixels);

    // The current item (the caret item in lists of several selections); false, with -1 for an empty
    // list, when there is none, after telling the user when warn is set.
    bool GetCurSelEx(int& index, bool warn);
    // Selects the item; -1 selects nothing.
    void SetCurSelEx(int index);

    virtual bool GetSelectedIndex(int& index, bool warn) { return GetCurSelEx(index, warn); }
    // Clamped to the items.
    virtual void SelectIndex(int index);
    virtual void SetTopIndexEx(int index);
    virtual int GetItemCount() const;
    virtual void GetItemText(int index, std::string& text) const;
    virtual void GetItemColours(int index, SExtListBoxItemColours& colours) const;
    virtual void GetItemHighlights(int index, CSExtListBoxHiliteArray& segments) const;
    virtual int GetContextMenuID() const { return m_nContextMenuId; }
    virtual int GetContextSubMenu(int /*index*/) const { return m_nContextSubMenu; }
    virtual void ShowContextMenu(int index, const QPoint& globalPos);
    virtual void DrawColumnText(QPainter& painter, const QRect& column, int top, int margin, const std::string& text,
                                const SExtListBoxColumn& description, const SExtListBoxItemColours& colours,
                                bool selected) const;
    virtual int ComputeItemHeight() const;
    virtual void GetItemSearchText(int index, std::string& text) const;

    void DrawItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const;
    int MeasureItem() const;
    int GetVisibleItemCount() const;
    void ScrollToTopIfAllVisible();
    void NotifySelChange();
    // The vertical offset of the text in an item, which keeps it centred in a taller line.
    int GetTextOffset() const;

    // Typing search: the character (one UTF-8 character, or "\b" for Backspace) extends the typed
    // word; true when an item matches it, which is then selected.
    bool OnTypedChar(const std::string& character);
    // The first item whose search text begins with the typed text without regard to case, "ch"
    // counting as one letter; -1 when none does. The items must be sorted by that comparison.
    int FindItemByPrefix(const std::string& typed) const;
    const std::string& GetTypedText() const { return m_strTyped; }
    void ResetTypedWord();

    // The left edge and width of each column over an item, in pixels: fixed widths as given,
    // zero widths sharing what is left equally (the remainder of the division is left over).
    static std::vector<std::pair<int, int>> LayColumns(const std::vector<int>& pixelWidths, int left, int itemWidth);
    // The search text cut to the typed length in characters; a cut between c and h takes one more,
    // since the pair is one letter in Czech.
    static std::string CutForSearch(const std::string& text, const std::string& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The items of a configured context menu; each action's data is its command.
    virtual void BuildContextMenu(QMenu& /*menu*/, int /*menuId*/, int /*subMenu*/) {}
    CExtListBoxParent* GetListParent() const { return m_pParent; }

private:
    SExtListBoxItemColours DefaultColours(int index) const;
    std::vector<std::pair<int, int>> ColumnsOver(const QRect& item) const;
    void DrawSegments(QPainter& painter, const QRect& item, int index, const SExtListBoxItemColours& colours,
                      bool selected) const;
    int DrawHighlightSegment(QPainter& painter, const QRect& column, int start, int top,
                             const tagEXTLISTBOXHILITESTRUCT& segment, const std::string& text, bool selected) const;

    std::vector<SExtListBoxColumn> m_columns;
    CExtListBoxParent* m_pParent = nullptr;
    bool m_bSegments = false;
    void* m_pOwnerData = nullptr;
    int m_nOwnerValue = 0;
    bool m_bOwnerColours = false;
    bool m_bAlternateRows = false;
    bool m_bHasStrings = true;
    mutable int m_nItemHeight = 0;
    double m_dLineHeightFactor = 1.0;
    mutable int m_nVisibleItems = 0;
    int m_nHorizontalExtent = 0;
    bool m_bTypingSearch = false;
    std::string m_strTyped;
    int m_nAnchor = -1;
    CTickDoba m_typingWatch{false};
    int m_nContextMenuId = -1;
    int m_nContextSubMenu = -1;
};
