/*
 * A single-line text box that keeps its text in a CUniBuffer and tracks a caret, a selection
 * anchor (m_nSelStart) and the first visible character. Key-down messages move the caret, typed
 * characters arrive through MsgProc, and the mouse places the caret by pixel position. Every edit
 * ends in PlaceCaret, which scrolls the view so the caret stays visible, and reports the change to
 * the dialog. A text set as a sample is fully selected and dropped by the first key, click or
 * focus. UseFont must run before any measuring, so that widths come from the element's current
 * font.
 */
#include "gui/edit_box.h"

#include <algorithm>
#include <utility>
#include <cwchar>

#include "gui/dialog.h"
#include "gui/gui_hooks.h"
#include "platform/font.h"
#include "platform/window.h"

bool CDXUTEditBox::s_bHideCaret = false;

CDXUTEditBox::CDXUTEditBox(CDXUTDialog* dialog) : CDXUTControl(dialog), m_Buffer(1)
{
    m_Type = DXUT_CONTROL_EDITBOX;
}

tResult CDXUTEditBox::OnInit()
{
    // The normal-state font colour of element 0 becomes the text colour used by Render.
    if (CDXUTElement* element = GetElement(0))
        m_TextColor = element->FontColor.States[DXUT_STATE_NORMAL];
    return S_OK;
}

void CDXUTEditBox::UseFont()
{
    CDXUTElement* element = GetElement(0);
    // Without an element, the buffer keeps its current font slot. Without a dialog there is
    // nothing to measure with.
    int slot = element ? element->iFont : m_Buffer.GetFontSlot();
    m_Buffer.SetFontSlot(slot);
    m_Buffer.SetMeasure(m_pDialog ? m_pDialog->GetFontObject(slot) : nullptr);
}

void CDXUTEditBox::UpdateRects()
{
    CDXUTControl::UpdateRects();
    const sRect& b = m_rcBoundingBox;
    // The text area is the box inset by the border on every side.
    m_rcText = InflateRect(b, -m_nBorder, -m_nBorder);
    // The frame pieces are 10 pixels thick.
    SplitFrame(b, InflateRect(b, -10, -10), m_rcRender);
}

void CDXUTEditBox::SetText(const wchar_t* text, bool sample)
{
    UseFont();
    m_Buffer.SetText(text ? std::wstring_view(text) : std::wstring_view());
    m_nFirstVisible = 0;
    PlaceCaret(m_Buffer.GetTextSize());
    // A sample is fully selected, from 0 to its end, so that anything typed replaces it. Otherwise
    // the selection is empty at the caret.
    m_nSelStart = sample ? 0 : m_nCaret;
    m_bSample = sample;
}

void CDXUTEditBox::DropSample()
{
    if (m_bSample)
        ClearText();
}

void CDXUTEditBox::ClearText()
{
    m_bSample = false;
    m_Buffer.Clear();
    m_nFirstVisible = 0;
    PlaceCaret(0);
    m_nSelStart = 0;
}

void CDXUTEditBox::ResetCaretBlink()
{
    m_bCaretOn = true;
    // Restarting the activity clock also restarts the ten seconds of blinking in Render.
    m_dfLastBlink = GuiTime();
    m_dfLastActivity = m_dfLastBlink;
}

void CDXUTEditBox::OnFocusIn()
{
    CDXUTControl::OnFocusIn();
    DropSample();
    ResetCaretBlink();
}

void CDXUTEditBox::PlaceCaret(int cp)
{
    UseFont();
    m_nCaret = std::clamp(cp, 0, m_Buffer.GetTextSize());
    // A caret left of the view becomes the first visible character.
    if (m_nFirstVisible > m_nCaret)
        m_nFirstVisible = m_nCaret;
    int firstX = 0, caretX = 0, caretTrailX = 0;
    // Without a font (no device yet) the caret still follows the keys: only keeping it in
    // view needs the widths.
    if (m_Buffer.CPtoX(m_nFirstVisible, false, &firstX) != S_OK)
        return;
    m_Buffer.CPtoX(m_nCaret, false, &caretX);
    if (m_nCaret == m_Buffer.GetTextSize())
        caretTrailX = caretX;
    else
        m_Buffer.CPtoX(m_nCaret, true, &caretTrailX);

    // Scroll right only when the caret's character would end past the right edge.
    int width = m_rcText.Width();
    if (caretX < firstX) {
        m_nFirstVisible = m_nCaret;
    } else if (caretTrailX > firstX + width) {
        // Scroll so that the caret's character ends at the right edge.
        int newLeft = caretTrailX - width;
        int cp2 = 0;
        bool trail = false;
        // Example: width 100, caretTrailX 250 and firstX 0 give newLeft 150. A character starting
        // at 145 would be cut, so the next one becomes the first visible. The result is capped at
        // the caret so the caret itself stays in view.
        m_Buffer.XtoCP(newLeft, &cp2, &trail);
        int cpX = 0;
        m_Buffer.CPtoX(cp2, false, &cpX);
        if (cpX < newLeft)
            ++cp2;
        m_nFirstVisible = std::min(cp2, m_nCaret);
    }
}

void CDXUTEditBox::DeleteSelectionText()
{
    // The selection is the span between the caret and the anchor, whichever comes first.
    // Afterwards the caret sits where the span began and the selection is empty.
    int first = std::min(m_nCaret, m_nSelStart);
    int last = std::max(m_nCaret, m_nSelStart);
    std::wstring text = m_Buffer.GetText();
    text.erase(size_t(first), size_t(last - first));
    m_Buffer.SetText(text);
    PlaceCaret(first);
    m_nSelStart = m_nCaret;
}

void CDXUTEditBox::CopyToClipboard()
{
    // An empty selection leaves the clipboard as it was.
    if (m_nCaret == m_nSelStart)
        return;
    int first = std::min(m_nCaret, m_nSelStart);
    int last = std::max(m_nCaret, m_nSelStart);
    SetClipboardText(std::wstring_view(m_Buffer.GetText()).substr(size_t(first), size_t(last - first)));
}

bool CDXUTEditBox::IsForbidden(wchar_t ch) const
{
    // With no forbidden list, every character is allowed.
    return m_pForbiddenChars && std::wcschr(m_pForbiddenChars, ch) != nullptr;
}

void CDXUTEditBox::PasteFromClipboard()
{
    // Pasted text obeys the rules of typed text: a forbidden character or a line break must
    // not reach a save's name by the clipboard.
    std::wstring pasted;
    for (wchar_t ch : GetClipboardText())
        if (ch >= 0x20 && !IsForbidden(ch))
            pasted += ch;
    // No text to paste, or no room for it: the text stays as it was, selection included.
    const size_t afterDelete = size_t(m_Buffer.GetTextSize() - std::abs(m_nCaret - m_nSelStart));
    if (pasted.empty() || afterDelete + pasted.size() > CUniBuffer::kMaxLength)
        return;
    DeleteSelectionText();
    if (m_Buffer.InsertString(m_nCaret, pasted))
        PlaceCaret(m_nCaret + int(pasted.size()));
    m_nSelStart = m_nCaret;
}

bool CDXUTEditBox::HandleKeyboard(unsigned message, tWParam wParam, tLParam)
{
    // Only key-down messages are handled here; typed characters arrive through MsgProc.
    if (!m_bEnabled || !m_bVisible || message != WM_KEYDOWN)
        return false;
    // Escape and Tab keep the sample, so cancelling the dialog or moving past the box leaves it
    // shown.
    if (wParam != VK_ESCAPE && wParam != VK_TAB)
        DropSample();
    const bool shift = GuiKeyDown(VK_SHIFT);
    const bool control = GuiKeyDown(VK_CONTROL);
    bool handled = true;
    switch (wParam) {
    // Without Shift, Home, End and the arrows collapse the selection at the new caret; with Shift,
    // the anchor stays and the selection grows.
    case VK_HOME:
        PlaceCaret(0);
        if (!shift)
            m_nSelStart = m_nCaret;
        ResetCaretBlink();
        break;
    case VK_END:
        PlaceCaret(m_Buffer.GetTextSize());
        if (!shift)
            m_nSelStart = m_nCaret;
        ResetCaretBlink();
        break;
    case VK_INSERT:
        if (control) {
            CopyToClipboard();
        } else if (shift) {
            PasteFromClipboard();
            m_pDialog->SendEvent(EVENT_EDITBOX_CHANGE, true, this);
            ResetCaretBlink();
        } else {
            // Insert toggles between inserting and overwriting; Render draws the overwrite caret
            // as wide as the character it covers.
            m_bInsertMode = !m_bInsertMode;
        }
        break;
    case VK_DELETE:
        // Delete removes the selection if there is one, else the character after the caret.
        if (m_nCaret != m_nSelStart)
            DeleteSelectionText();
        else
            m_Buffer.RemoveChar(m_nCaret);
        m_pDialog->SendEvent(EVENT_EDITBOX_CHANGE, true, this);
        ResetCaretBlink();
        break;
    case VK_LEFT:
        if (control)
            PlaceCaret(m_Buffer.GetPriorItemPos(m_nCaret));
        else if (m_nCaret > 0)
            PlaceCaret(m_nCaret - 1);
        if (!shift)
            m_nSelStart = m_nCaret;
        ResetCaretBlink();
        break;
    case VK_RIGHT:
        if (control)
            PlaceCaret(m_Buffer.GetNextItemPos(m_nCaret));
        else if (m_nCaret < m_Buffer.GetTextSize())
            PlaceCaret(m_nCaret + 1);
        if (!shift)
            m_nSelStart = m_nCaret;
        ResetCaretBlink();
        break;
    // Up and Down are taken as handled without moving the caret.
    case VK_UP:
    case VK_DOWN:
        break;
    default:
        // Escape is the dialog's.
        handled = wParam != VK_ESCAPE;
        break;
    }
    return handled;
}

bool CDXUTEditBox::PlaceCaretAtX(int x)
{
    UseFont();
    int firstX = 0;
    m_Buffer.CPtoX(m_nFirstVisible, false, &firstX);
    int cp = 0;
    bool trail = false;
    // The click's x is moved into text coordinates by adding the scroll offset. Example: text left
    // 5, firstX 30, click at 22 gives 47. With 10-pixel characters that lands in the right half of
    // character 4, so the caret goes after it, at 5.
    if (m_Buffer.XtoCP(x - m_rcText.left + firstX, &cp, &trail) != S_OK)
        return false;
    PlaceCaret(trail && cp < m_Buffer.GetTextSize() ? cp + 1 : cp);
    return true;
}

bool CDXUTEditBox::HandleMouse(unsigned message, int x, int y, tWParam, tLParam)
{
    if (!m_bEnabled || !m_bVisible)
        return false;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!m_bHasFocus)
            CDXUTDialog::RequestFocus(this);
        // Focus is requested before the hit test, so a click outside the box can still move the
        // focus to it.
        if (!ContainsPoint(x, y))
            return false;
        // A sample put in while the focus was already here goes with the click too.
        DropSample();
        m_bMouseDrag = true;
        // Capturing the mouse lets a drag keep extending the selection beyond the box until the
        // button is released.
        GuiCaptureMouse(true);
        if (PlaceCaretAtX(x)) {
            m_nSelStart = m_nCaret;
            ResetCaretBlink();
        }
        return true;
    }
    case WM_LBUTTONUP:
        GuiCaptureMouse(false);
        m_bMouseDrag = false;
        return false;
    case WM_MOUSEMOVE:
        if (m_bMouseDrag) {
            // Dragging moves only the caret; the anchor set at the click keeps the selection.
            PlaceCaretAtX(x);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool CDXUTEditBox::MsgProc(unsigned message, tWParam wParam, tLParam)
{
    if (!m_bEnabled || !m_bVisible || message != WM_CHAR)
        return false;
    wchar_t ch = wchar_t(wParam);
    // The text holds a character beyond U+FFFF whole: kept as its two halves, it would be drawn
    // as two empty boxes and saved as two replacement characters. A lone half is none.
    const bool high = ch >= 0xD800 && ch <= 0xDBFF, low = ch >= 0xDC00 && ch <= 0xDFFF;
    // The surrogate pairing only runs where wchar_t is 4 bytes wide. A high half is held back. The
    // low half that follows combines with it: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. A low half with nothing held is dropped, and a second high half replaces
    // the first.
    if (sizeof(wchar_t) == 4 && (high || low)) {
        const wchar_t first = std::exchange(m_HighSurrogate, high ? ch : 0);
        if (high || !first)
            return true;
        ch = wchar_t(0x10000 + ((first - 0xD800) << 10) + (ch - 0xDC00));
    }
    m_HighSurrogate = 0;
    if (ch != VK_ESCAPE && ch != VK_TAB && ch != VK_RETURN)
        DropSample();
    switch (ch) {
    case VK_BACK:
        // Backspace removes the selection if there is one; otherwise it moves the caret back one
        // character and removes the character now after it.
        if (m_nCaret != m_nSelStart) {
            DeleteSelectionText();
        } else if (m_nCaret > 0) {
            PlaceCaret(m_nCaret - 1);
            m_nSelStart = m_nCaret;
            m_Buffer.RemoveChar(m_nCaret);
        }
        m_pDialog->SendEvent(EVENT_EDITBOX_CHANGE, true, this);
        ResetCaretBlink();
        break;
    case 24: // Ctrl+X
    case 3:  // Ctrl+C
        CopyToClipboard();
        // Ctrl+X copies and then deletes the same selection; Ctrl+C only copies.
        if (ch == 24) {
            DeleteSelectionText();
            m_pDialog->SendEvent(EVENT_EDITBOX_CHANGE, true, this);
            ResetCaretBlink();
        }
        break;
    case 22: // Ctrl+V
        PasteFromClipboard();
        m_pDialog->SendEvent(EVENT_EDITBOX_CHANGE, true, this);
        ResetCaretBlink();
        break;
    case 1: // Ctrl+A
        // The anchor goes to the start and the caret to the end, so the whole text is selected and
        // the view scrolls to its end.
        m_nSelStart = 0;
        PlaceCaret(m_Buffer.GetTextSize());
        break;
    case VK_RETURN:
        m_pDialog->SendEvent(EVENT_EDITBOX_STRING, true, this);
        break;
    default:
        if (ch < 0x20 || ch == 0x7F)
            break; // other control characters
        if (IsForbidden(ch))
            break;
        {
            // Check the room first so that a full buffer loses nothing. In overwrite mode the
            // character after a deleted selection is the one replaced.
            const int afterDelete = m_Buffer.GetTextSize() - std::abs(m_nCaret - m_nSelStart);
            // Example: text "abc" with the caret at 1 in overwrite mode gives afterDelete 3 and 1
            // < 3, so "b" is replaced and the length stays the same, which needs no room. At the
            // end of the text (caret 3) nothing can be replaced, so the character is inserted and
            // must fit.
            const bool replacing = !m_bInsertMode && std::min(m_nCaret, m_nSelStart) < afterDelete;
            if (!replacing && afterDelete + 1 > int(CUniBuffer::kMaxLength))
                break;
            if (m_nCaret != m_nSelStart)
                DeleteSelectionText();
            if (replacing) {
                m_Buffer.RemoveChar(m_nCaret);
                m_Buffer.InsertChar(m_nCaret, ch);
            } else {
                m_Buffer.InsertChar(m_nCaret, ch);
            }
            PlaceCaret(m_nCaret + 1);
            m_nSelStart = m_nCaret;
            m_pDialog->SendEvent(EVENT_EDITBOX_CHANGE, true, this);
        }
        ResetCaretBlink();
        break;
    }
    return true;
}

void CDXUTEditBox::Render(cRenderer*, float elapsed)
{
    if (!m_bVisible)
        return;
    UseFont();
    if (!DrawPieces(0, m_rcRender, 9, elapsed, StateFor(false)))
        return;

    CDXUTElement text = *GetElement(0);
    text.FontColor.Current = sColorF::FromArgb(m_TextColor);
    const std::wstring& all = m_Buffer.GetText();
    sRect clip = m_pDialog->ToScreenRect(m_rcText);

    // Read only, the value is shown from its start; typing scrolls it instead.
    if (!m_bEnabled) {
        // A disabled box uses its own alignment and skips the scroll offset, caret and selection.
        text.dwTextFormat = m_dwDisabledAlignment;
        DrawTextKeepingStart(all, &text, m_rcText, false, &clip);
        return;
    }
    SetCutText(nullptr);

    int firstX = 0;
    m_Buffer.CPtoX(m_nFirstVisible, false, &firstX);
    // The start is clamped to the text's length, so a stale first-visible index cannot run past
    // the end.
    std::wstring_view visible = std::wstring_view(all).substr(size_t(std::min(m_nFirstVisible, int(all.size()))));
    text.dwTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

    // The selection: a band behind the selected characters, which take their own colour.
    if (m_nCaret != m_nSelStart) {
        int first = std::min(m_nCaret, m_nSelStart);
        int last = std::max(m_nCaret, m_nSelStart);
        int x1 = 0, x2 = 0;
        m_Buffer.CPtoX(first, false, &x1);
        m_Buffer.CPtoX(last, false, &x2);
        sRect band{m_rcText.left + x1 - firstX, m_rcText.top, m_rcText.left + x2 - firstX, m_rcText.bottom};
        band = IntersectRects(band, m_rcText);
        if (!band.IsEmpty())
            m_pDialog->DrawRect(band, m_SelBkColor);
        // The whole visible text is drawn in the normal colour first. The selected characters are
        // then drawn again over the band, from their own x and clipped to the band, so only the
        // visible part of the selection is recoloured.
        m_pDialog->DrawText(visible, &text, m_rcText, false, -1, &clip);
        CDXUTElement selected = text;
        selected.FontColor.Current = sColorF::FromArgb(m_SelTextColor);
        sRect selRect = m_rcText;
        selRect.left = m_rcText.left + x1 - firstX;
        sRect selClip = m_pDialog->ToScreenRect(band);
        if (!band.IsEmpty())
            m_pDialog->DrawText(std::wstring_view(all).substr(size_t(first), size_t(last - first)), &selected, selRect,
                                false, -1, &selClip);
    } else {
        m_pDialog->DrawText(visible, &text, m_rcText, false, -1, &clip);
    }

    // The caret blinks while the box has the focus, and then stands lit ten seconds after the
    // last key or click, as the desktops' caret does: a save window left open with its name box
    // would otherwise redraw the screen twice a second while it waits.
    constexpr double kBlinkFor = 10;
    double now = GuiTime();
    const bool blinking = now - m_dfLastActivity < kBlinkFor;
    if (!blinking) {
        m_bCaretOn = true;
    } else if (now - m_dfLastBlink >= m_dfBlink) {
        m_bCaretOn = !m_bCaretOn;
        m_dfLastBlink = now;
    }
    if (m_bHasFocus && blinking)
        GuiWantFrameIn(std::min(m_dfLastBlink + m_dfBlink, m_dfLastActivity + kBlinkFor) - now);
    if (m_bHasFocus && m_bCaretOn && !s_bHideCaret) {
        int caretX = 0;
        m_Buffer.CPtoX(m_nCaret, false, &caretX);
        int left = m_rcText.left + caretX - firstX;
        // The caret is 2 pixels wide and 2 pixels short of the text area at the top and bottom,
        // and is clipped to the text area.
        sRect caret{left, m_rcText.top + 2, left + 2, m_rcText.bottom - 2};
        if (!m_bInsertMode) {
            int nextX = caretX;
            if (m_nCaret < m_Buffer.GetTextSize())
                m_Buffer.CPtoX(m_nCaret, true, &nextX);
            caret.right = std::max(left + 2, m_rcText.left + nextX - firstX);
        }
        caret = IntersectRects(caret, m_rcText);
        if (!caret.IsEmpty())
            m_pDialog->DrawRect(caret, m_CaretColor);
    }
}
