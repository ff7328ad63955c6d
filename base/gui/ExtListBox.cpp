/*
 * Draws list rows itself, as tab-separated columns or as coloured segments, and finds rows by
 * typed text. Row texts, colours, highlights and commands are exchanged with a parent object, and
 * most of those calls are skipped when there is none. Painting starts in the delegate, which
 * passes each row to DrawItem; typing goes from keyPressEvent through OnTypedChar to
 * FindItemByPrefix. Row height and visible row count are cached, with 0 meaning not yet computed.
 * The typed word belongs to one row, the anchor, and is dropped when the current row is a
 * different one.
 */
#include "base/gui/ExtListBox.h"

#include "base/AutoWaitCursor.h"
#include "base/MessageBoxes.h"
#include "base/Texts.h"
#include "base/Utf8Text.h"
#include "base/gui/BaseDialog.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int kNoSelectionText = 28928;
constexpr std::uint32_t kTypedWordMs = 1000;
constexpr int kMarginUnits = 2;
const QColor kEvenRow{255, 255, 255};
const QColor kOddRow{240, 240, 240};
const QColor kSelectedText{255, 255, 255};
const QColor kSelectedBackground{0, 0, 128};
const QString kTooNarrow = QStringLiteral("***");

bool IsLetterC(char c) {
    return c == 'c' || c == 'C';
}
bool IsLetterH(char c) {
    return c == 'h' || c == 'H';
}

// Any value other than right or centre is drawn left-aligned.
Qt::Alignment HorizontalAlignment(int align) {
    if (align == kColumnRight)
        return Qt::AlignRight;
    if (align == kColumnCentre)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// Paints every item through the list box's own drawing, and gives each the list's item height.
class ExtListBoxDelegate : public QStyledItemDelegate {
public:
    // The list is also the QObject parent, since a view does not take ownership of its delegate.
    explicit ExtListBoxDelegate(CExtListBox* list) : QStyledItemDelegate(list), m_pList(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        m_pList->DrawItem(*painter, option, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The width is at least the horizontal extent, which is what gives the view something to
        // scroll sideways.
        return {std::max(m_nExtent, option.rect.width()), m_pList->MeasureItem()};
    }

    int m_nExtent = 0;

private:
    CExtListBox* m_pList;
};

} // namespace

// A new segment starts with the row's default colours, so the caller changes only what differs.
// The font is kept as a pointer and has to live until the row is drawn; null means the list's own
// font.
tagEXTLISTBOXHILITESTRUCT& CSExtListBoxHiliteArray::AddSegment(int column, std::string text, const QFont* font) {
    tagEXTLISTBOXHILITESTRUCT& segment = emplace_back();
    segment.column = column;
    segment.text = std::move(text);
    segment.font = font;
    segment.colours = m_defaultColours;
    return segment;
}

CExtListBox::CExtListBox(std::vector<SExtListBoxColumn> columns, QWidget* parent)
    : QListWidget(parent), m_columns(std::move(columns)) {
    // SetHorizontalExtent casts the delegate back to this type, so no other kind of delegate may
    // be set.
    setItemDelegate(new ExtListBoxDelegate(this));
    // Allows the view to measure one row and reuse the result, which holds because MeasureItem
    // gives one height for the whole list.
    setUniformItemSizes(true);
}

void CExtListBox::SetTabStopsEx(std::vector<SExtListBoxColumn> columns) {
    m_columns = std::move(columns);
    ResetTypedWord();
    viewport()->update();
}

void CExtListBox::SetTypingSearch(bool on) {
    m_bTypingSearch = on;
    ResetTypedWord();
}

void CExtListBox::SetLineHeightFactor(double factor) {
    m_dLineHeightFactor = factor;
    // Both cached numbers depend on the factor; zero makes MeasureItem and GetVisibleItemCount
    // compute them again.
    m_nItemHeight = 0;
    m_nVisibleItems = 0;
}

// Both values are handed to the segment array in DrawSegments, where the parent's highlight code
// can read them.
void CExtListBox::SetOwnerValues(void* data, int value) {
    m_pOwnerData = data;
    m_nOwnerValue = value;
}

void CExtListBox::SetContextMenu(int menuId, int subMenu) {
    m_nContextMenuId = menuId;
    m_nContextSubMenu = subMenu;
}

void CExtListBox::SetHorizontalExtent(int pixels) {
    m_nHorizontalExtent = pixels;
    static_cast<ExtListBoxDelegate*>(itemDelegate())->m_nExtent = pixels;
    setHorizontalScrollBarPolicy(pixels > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The extent changes the size hint of the rows, so they have to be laid out again.
    doItemsLayout();
}

// Answers the current row, or -1 and false when there is none. An empty list gives no warning,
// even when one is asked for.
bool CExtListBox::GetCurSelEx(int& index, bool warn) {
    index = -1;
    if (GetItemCount() == 0)
        return false;
    index = currentRow();
    // In single selection a row can be current without being selected, and such a row counts as no
    // selection. In the other modes the current row is taken as it is.
    if (index >= 0 && selectionMode() == QAbstractItemView::SingleSelection && !item(index)->isSelected())
        index = -1;
    if (index < 0 && warn)
        ShowErrorMessageID(kNoSelectionText);
    return index >= 0;
}

void CExtListBox::SetCurSelEx(int index) {
    if (selectionMode() != QAbstractItemView::SingleSelection)
        clearSelection();
    // An index outside the list removes both the selection and the current row.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// Brings the index into range, as after a deletion: with 3 items, 7 becomes 2 and -1 becomes 0. In
// an empty list the result is 0, which SetCurSelEx finds out of range and answers by clearing the
// selection.
void CExtListBox::SelectIndex(int index) {
    index = std::min(index, GetItemCount() - 1);
    SetCurSelEx(std::max(index, 0));
}

void CExtListBox::SetTopIndexEx(int index) {
    if (QListWidgetItem* top = item(index))
        scrollToItem(top, QAbstractItemView::PositionAtTop);
}

int CExtListBox::GetItemCount() const {
    return count();
}

// The text comes from the row itself when the list holds strings, otherwise from the parent. It is
// cleared first, so an unknown row does not leave the text of an earlier call.
void CExtListBox::GetItemText(int index, std::string& text) const {
    text.clear();
    if (m_bHasStrings) {
        if (const QListWidgetItem* row = item(index))
            text = row->text().toStdString();
    } else if (m_pParent != nullptr) {
        m_pParent->OnListItemText(index, text);
    }
}

void CExtListBox::GetItemColours(int index, SExtListBoxItemColours& colours) const {
    if (m_pParent != nullptr)
        m_pParent->OnListItemColours(index, colours);
}

void CExtListBox::GetItemHighlights(int index, CSExtListBoxHiliteArray& segments) const {
    if (m_pParent != nullptr)
        m_pParent->OnListItemHighlights(index, segments);
}

// The parent may give a separate text to search by; when it leaves it empty, the displayed text is
// used.
void CExtListBox::GetItemSearchText(int index, std::string& text) const {
    text.clear();
    if (m_pParent != nullptr)
        m_pParent->OnListSearchText(index, text);
    if (text.empty())
        GetItemText(index, text);
}

void CExtListBox::ShowContextMenu(int index, const QPoint& globalPos) {
    const int menuId = GetContextMenuID();
    const int subMenu = GetContextSubMenu(index);
    // A menu id of -1 or a negative submenu means that there is no menu for this row.
    if (menuId == -1 || subMenu < 0)
        return;
    // The row is selected before the menu opens, so the chosen command applies to it. An index of
    // -1, from a click beside the rows, selects the first one.
    SelectIndex(index);
    QMenu menu(this);
    BuildContextMenu(menu, menuId, subMenu);
    // The menu's own commands stand for the parent's Delete and alternate Detail.
    for (QAction* action : menu.actions())
        if (action->data().toInt() == kListMenuDelete)
            action->setEnabled(m_pParent != nullptr && m_pParent->IsListCommandEnabled(kListCommandDelete));
    // Blocks until the menu closes; null means that it was dismissed without a choice.
    const QAction* chosen = menu.exec(globalPos);
    if (chosen == nullptr || m_pParent == nullptr)
        return;
    // Delete and alternate Detail have their own ids in the menu and are translated to list
    // commands; other ids go to the parent unchanged.
    int command = chosen->data().toInt();
    if (command == kListMenuDelete)
        command = kListCommandDelete;
    else if (command == kListMenuAlternate)
        command = kListCommandAlternate;
    m_pParent->OnListCommand(command);
}

int CExtListBox::ComputeItemHeight() const {
    // The fraction is cut off: a font 13 pixels high with factor 1.5 gives 19.5, so rows of 19
    // pixels.
    return static_cast<int>(QFontMetrics(font()).height() * m_dLineHeightFactor);
}

int CExtListBox::MeasureItem() const {
    if (m_nItemHeight == 0)
        m_nItemHeight = ComputeItemHeight();
    return m_nItemHeight;
}

int CExtListBox::GetVisibleItemCount() const {
    // Only whole rows count: 100 pixels with rows of 19 give 5. The height test keeps the division
    // from dividing by zero.
    if (m_nVisibleItems == 0 && MeasureItem() > 0)
        m_nVisibleItems = viewport()->height() / MeasureItem();
    return m_nVisibleItems;
}

void CExtListBox::ScrollToTopIfAllVisible() {
    // With every row in view, a leftover scroll position would only leave blank space below.
    if (GetItemCount() <= GetVisibleItemCount())
        scrollToTop();
}

void CExtListBox::NotifySelChange() {
    if (m_pParent != nullptr)
        m_pParent->OnListSelChange();
}

int CExtListBox::GetTextOffset() const {
    // Moves the text down in rows taller than the font: factor 1.5 with rows of 19 gives 0.5 * 19
    // / 2 = 4.75, cut to 4. Factor 1 gives 0.
    return static_cast<int>((m_dLineHeightFactor - 1) * MeasureItem() / 2);
}

// Answers the left edge and width of each column. Columns of width 0 share equally what the fixed
// ones leave: widths 50, 0, 0 from left 10 in an item of 155 leave 105, so 52 each, at 10, 60 and
// 112, and the odd pixel stays unused.
std::vector<std::pair<int, int>> CExtListBox::LayColumns(const std::vector<int>& pixelWidths, int left, int itemWidth) {
    int fixed = 0;
    int shared = 0;
    for (int width : pixelWidths) {
        fixed += width;
        shared += width == 0 ? 1 : 0;
    }
    // When the fixed columns are already wider than the item, the shared ones get 0 instead of a
    // negative width.
    const int share = shared > 0 ? std::max(itemWidth - fixed, 0) / shared : 0;
    std::vector<std::pair<int, int>> columns;
    for (int width : pixelWidths) {
        const int actual = width == 0 ? share : width;
        columns.emplace_back(left, actual);
        left += actual;
    }
    return columns;
}

std::vector<std::pair<int, int>> CExtListBox::ColumnsOver(const QRect& item) const {
    std::vector<int> widths;
    // A width of 0 marks a sharing column and must reach LayColumns as 0.
    for (const SExtListBoxColumn& column : m_columns)
        widths.push_back(column.width == 0 ? 0 : DialogUnitsToPixelsX(font(), column.width));
    return LayColumns(widths, item.left(), item.width());
}

// Even rows, counted from 0, are white and odd ones grey when rows alternate; otherwise the
// palette decides. The selected colours are the same in both cases.
SExtListBoxItemColours CExtListBox::DefaultColours(int index) const {
    SExtListBoxItemColours colours;
    colours.text = palette().color(QPalette::Text);
    colours.background = m_bAlternateRows ? (index % 2 == 0 ? kEvenRow : kOddRow) : palette().color(QPalette::Base);
    colours.selectedText = kSelectedText;
    colours.selectedBackground = kSelectedBackground;
    return colours;
}

void CExtListBox::DrawItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const {
    const QRect item = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // The parent receives the defaults already filled in and needs to change only the colours that
    // differ.
    SExtListBoxItemColours colours = DefaultColours(index);
    if (m_bOwnerColours)
        GetItemColours(index, colours);
    const int margin = DialogUnitsToPixelsX(font(), kMarginUnits);
    const int top = item.top() + GetTextOffset();
    if (m_bSegments) {
        DrawSegments(painter, item, index, colours, selected);
    } else {
        std::string text;
        GetItemText(index, text);
        if (m_columns.empty()) {
            DrawColumnText(painter, item, top, margin, text, SExtListBoxColumn{}, colours, selected);
        } else {
            const auto columns = ColumnsOver(item);
            // Cuts the text at its tabs, one cell for each column. With four columns, "A", tab,
            // tab, "B" gives A, empty, B, empty.
            size_t start = 0;
            for (size_t column = 0; column < m_columns.size(); ++column) {
                // Missing cells are empty; cells beyond the last column are not drawn.
                std::string cell;
                if (start <= text.size()) {
                    const size_t tab = text.find('\t', start);
                    cell = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
                    // One past the size marks the text as used up. The size itself is still a
                    // valid start, because a trailing tab is followed by one empty cell.
                    start = tab == std::string::npos ? text.size() + 1 : tab + 1;
                }
                colours.column = static_cast<int>(column);
                const QRect rect(columns[column].first, item.top(), columns[column].second, item.height());
                DrawColumnText(painter, rect, top, margin, cell, m_columns[column], colours, selected);
            }
        }
    }
    if (option.state & QStyle::State_HasFocus) {
        painter.save();
        painter.setPen(QPen(colours.text, 1, Qt::DotLine));
        // A one-pixel pen draws the right and bottom lines just outside the rectangle, so it is
        // shrunk by one to stay within the row.
        painter.drawRect(item.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void CExtListBox::DrawColumnText(QPainter& painter, const QRect& column, int top, int margin, const std::string& text,
                                 const SExtListBoxColumn& description, const SExtListBoxItemColours& colours,
                                 bool selected) const {
    // Restoring at the end removes this column's clip and pen before the next one is drawn.
    painter.save();
    painter.setClipRect(column);
    painter.fillRect(column, selected ? colours.selectedBackground : colours.background);
    painter.setPen(selected ? colours.selectedText : colours.text);
    QString shown = QString::fromStdString(text);
    const QFontMetrics metrics(font());
    // Clipping a right-aligned figure could make it read as another number, so one too wide for
    // its column is replaced as a whole. Left-aligned and centred texts are simply clipped.
    if (description.align == kColumnRight && metrics.horizontalAdvance(shown) > column.width())
        shown = kTooNarrow;
    QRect area(column.left(), top, column.width(), metrics.height());
    if (description.align == kColumnRight)
        area.setRight(column.right() - margin);
    else if (description.align != kColumnCentre)
        area.setLeft(column.left() + margin);
    painter.drawText(area, HorizontalAlignment(description.align) | Qt::AlignTop | Qt::TextSingleLine, shown);
    painter.restore();
}

// Draws a row from the parent's segments, column by column; within a column they follow one
// another in array order. The list needs columns for this, as without them the loop draws nothing.
void CExtListBox::DrawSegments(QPainter& painter, const QRect& item, int index, const SExtListBoxItemColours& colours,
                               bool selected) const {
    CSExtListBoxHiliteArray segments;
    segments.m_defaultColours = colours;
    segments.m_pOwnerData = m_pOwnerData;
    segments.m_nOwnerValue = m_nOwnerValue;
    GetItemHighlights(index, segments);
    const int margin = DialogUnitsToPixelsX(font(), kMarginUnits);
    const int top = item.top() + GetTextOffset();
    const auto columns = ColumnsOver(item);
    for (size_t column = 0; column < columns.size(); ++column) {
        const QRect rect(columns[column].first, item.top(), columns[column].second, item.height());
        // Also covers columns that have no segment.
        painter.fillRect(rect, selected ? colours.selectedBackground : colours.background);
        // Total width of this column's segments, each measured in its own font; with a
        // replacement, as if each showed that text instead.
        auto width = [&](const std::string* replacement) {
            int total = 0;
            for (const auto& segment : segments)
                if (segment.column == static_cast<int>(column))
                    total += QFontMetrics(segment.font ? *segment.font : font())
                                 .horizontalAdvance(QString::fromStdString(replacement ? *replacement : segment.text));
            return total;
        };
        const std::string tooNarrow = kTooNarrow.toStdString();
        int textWidth = width(nullptr);
        const int align = m_columns[column].align;
        const bool narrow = align == kColumnRight && textWidth > rect.width();
        // Each segment of the column will show the replacement, so the width is measured again
        // before the start is worked out.
        if (narrow)
            textWidth = width(&tooNarrow);
        int start = rect.left() + margin;
        if (align == kColumnRight)
            start = rect.right() + 1 - textWidth - margin;
        else if (align == kColumnCentre)
            start = rect.left() + (rect.width() - textWidth) / 2;
        for (const auto& segment : segments)
            if (segment.column == static_cast<int>(column))
                start = DrawHighlightSegment(painter, rect, start, top, segment, narrow ? tooNarrow : segment.text,
                                             selected);
    }
}

// Draws one segment and answers where the next one starts.
int CExtListBox::DrawHighlightSegment(QPainter& painter, const QRect& column, int start, int top,
                                      const tagEXTLISTBOXHILITESTRUCT& segment, const std::string& text,
                                      bool selected) const {
    painter.save();
    const QFont segmentFont = segment.font ? *segment.font : font();
    painter.setFont(segmentFont);
    const QFontMetrics metrics(segmentFont);
    const QString shown = QString::fromStdString(text);
    int width = metrics.horizontalAdvance(shown);
    // Slanted letters can lean past their measured width; the extra room keeps the next segment's
    // background off them.
    if (segmentFont.italic() && segment.italicOverhang)
        width += metrics.averageCharWidth() / 2;
    // The segment's background fills the rest of the column until the next segment overdraws it.
    QRect area(std::max(start, column.left()), column.top(), 0, column.height());
    area.setRight(std::max(start + width, column.right() + 1) - 1);
    painter.setClipRect(column);
    painter.fillRect(area, selected ? segment.colours.selectedBackground : segment.colours.background);
    painter.setPen(selected ? segment.colours.selectedText : segment.colours.text);
    painter.drawText(QRect(start, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     shown);
    painter.restore();
    return start + width;
}

// Cuts the text to as many characters as were typed, counting "ch" as one letter: when the cut
// would fall between c and h, the h is taken too. For a typed "c" the text "chata" gives "ch",
// which does not match, while a typed "ch" gives "ch" and does.
std::string CExtListBox::CutForSearch(const std::string& text, const std::string& typed) {
    size_t cut = Utf8Advance(text, 0, Utf8Length(typed));
    if (cut > 0 && cut < text.size() && IsLetterC(text[cut - 1]) && IsLetterH(text[cut]))
        ++cut;
    return text.substr(0, cut);
}

int CExtListBox::FindItemByPrefix(const std::string& typed) const {
    // The items are sorted by the plain comparison, in which "ch" is a c followed by an h. So the
    // binary search runs on the plain cut, and among the items that agree with the typed text there
    // the first one whose cut, with "ch" as one letter, agrees too is the match.
    auto plainCut = [&](const std::string& text) { return text.substr(0, Utf8Advance(text, 0, Utf8Length(typed))); };
    // Finds the first row whose plain cut is not below the typed text. This needs the rows sorted
    // by their search text with case ignored.
    int low = 0;
    int high = GetItemCount();
    std::string search;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        GetItemSearchText(middle, search);
        if (CompareNoCase(plainCut(search), typed) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // With "chata" and "cihla" and a typed "c", both agree in the plain cut, but the first is cut
    // to "ch" and passed over, so the answer is row 1. The loop ends at the first row that differs
    // in the plain cut. An empty typed text matches the first row.
    for (int index = low; index < GetItemCount(); ++index) {
        GetItemSearchText(index, search);
        if (CompareNoCase(plainCut(search), typed) != 0)
            break;
        if (CompareNoCase(CutForSearch(search, typed), typed) == 0)
            return index;
    }
    return -1;
}

void CExtListBox::ResetTypedWord() {
    m_strTyped.clear();
    // No current row has index -1, so the next typed character starts a new word.
    m_nAnchor = -1;
}

// Extends the typed word and moves to the first row that matches it. False, for no current row,
// nothing to erase or no match, lets keyPressEvent pass the key on to QListWidget.
bool CExtListBox::OnTypedChar(const std::string& character) {
    CAutoWaitCursor waitCursor;
    int current = -1;
    if (!GetCurSelEx(current, false))
        return false;
    // A new word starts when the current row is not the one where the last key left it, or when
    // the watch has passed the limit.
    if (current != m_nAnchor || m_typingWatch.GetElapsed() > kTypedWordMs) {
        ResetTypedWord();
        m_typingWatch.Start();
    }
    m_nAnchor = current;
    if (character == "\b") {
        if (m_strTyped.empty())
            return false;
        size_t last = m_strTyped.size() - 1;
        // Steps back over continuation bytes so that a whole UTF-8 character is removed; "é", for
        // example, takes two bytes.
        while (last > 0 && IsUtf8Continuation(m_strTyped[last]))
            --last;
        m_strTyped.erase(last);
    } else {
        m_strTyped += character;
    }
    const int found = FindItemByPrefix(m_strTyped);
    if (found < 0)
        return false;
    if (found != current) {
        SetCurSelEx(found);
        // The anchor moves with the selection; otherwise the next character would see a changed
        // row and start a new word.
        m_nAnchor = found;
        NotifySelChange();
    }
    return true;
}

void CExtListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
        // The command may change the rows, so a word typed before it no longer applies.
        if (m_bTypingSearch)
            ResetTypedWord();
        if (m_pParent != nullptr)
            m_pParent->OnListCommand(key == Qt::Key_Insert ? kListCommandInsert : kListCommandDelete);
        event->accept();
        return;
    }
    if (m_bTypingSearch) {
        switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // These keys move the current row, so the word ends here, and QListWidget then does
            // the moving below.
            ResetTypedWord();
            break;
        default: {
            const QString text = event->text();
            const bool control = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
            const bool backspace = key == Qt::Key_Backspace;
            // Control characters and combinations with Ctrl or Alt are not typed text. Backspace
            // is let through separately because its code lies below the limit.
            if (backspace || (!control && !text.isEmpty() && text.at(0).unicode() > 31)) {
                if (OnTypedChar(backspace ? std::string("\b") : text.toStdString())) {
                    event->accept();
                    return;
                }
            }
        }
        }
    }
    QListWidget::keyPressEvent(event);
}

void CExtListBox::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu opens at the pointer, as from the mouse.
    const QPoint global = event->reason() == QContextMenuEvent::Keyboard ? QCursor::pos() : event->globalPos();
    // The position is converted to viewport coordinates, which indexAt expects. Row -1 stands for
    // a pointer that is not over an item.
    const QModelIndex under = indexAt(viewport()->mapFromGlobal(global));
    ShowContextMenu(under.isValid() ? under.row() : -1, global);
}
