/*
 * Collects a scan in FText, character by character, and reports it whole. Key presses, pasted
 * text, serial parts and delivered scans all run through append(), which turns look-alikes into
 * control characters and calls finish() at an end sign; finish() empties the field and emits
 * scanned(). The line edit only displays FText, so a change to FText has to be followed by show().
 * Dropped pictures go out by a signal of their own.
 */
#include "scanpage/ScanField.h"

#include "scan/ScanOutcome.h"
#include "scan/Separators.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>

namespace scanpage {

namespace {

// The separator a Ctrl key stands for, or 0: where a US keyboard has them, and where a scanner set to a US layout
// types them into a German one (its "]" key is the German "+", its Shift+6 the German "&").
char16_t controlKey(const QKeyEvent& event)
{
    if (!(event.modifiers() & Qt::ControlModifier))
        return 0;
    switch (event.key()) {
    case Qt::Key_BracketRight:
    case Qt::Key_Plus:
        return scan::GS;
    case Qt::Key_AsciiCircum:
    case Qt::Key_Ampersand:
        return scan::RS;
    case Qt::Key_6:
        // Without Shift this key is a plain 6, no separator.
        return event.modifiers() & Qt::ShiftModifier ? scan::RS : 0;
    case Qt::Key_D:
        return scan::EOT;
    default:
        return 0;
    }
}

// The picture a drop carries: the picture itself, or the first local file that is one.
QImage droppedPicture(const QMimeData& data)
{
    if (data.hasImage())
        return qvariant_cast<QImage>(data.imageData());
    for (const QUrl& url : data.urls()) {
        QImageReader reader(url.toLocalFile());
        // Photos may be stored turned, with the orientation only noted in the file; this applies
        // it.
        reader.setAutoTransform(true);
        const QImage picture = url.isLocalFile() ? reader.read() : QImage();
        if (!picture.isNull())
            return picture;
    }
    return {};
}

bool endsScan(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
}

} // namespace

ScanField::ScanField(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("edScan"));
    setPlaceholderText(QStringLiteral("Scannen (F2)"));
    setClearButtonEnabled(false);
    setAcceptDrops(true);
}

// Takes any URL without opening it; whether it is a picture shows at the drop.
void ScanField::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasImage() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ScanField::dropEvent(QDropEvent* event)
{
    const QImage picture = droppedPicture(*event->mimeData());
    if (picture.isNull())
        return;
    event->acceptProposedAction();
    emit pictureDropped(picture);
}

void ScanField::clearScan()
{
    FText.clear();
    show();
}

void ScanField::deliver(const QString& scan)
{
    clearScan();
    append(scan);
    finish(); // nothing is left when an EOT ended it already
}

bool ScanField::event(QEvent* event)
{
    // QWidget::event() would use Tab to move the focus before keyPressEvent() saw it. Returning
    // true keeps the focus here for the next scan.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void ScanField::keyPressEvent(QKeyEvent* event)
{
    // Accepted whatever the key, so that a scanner's Enter does not travel on to the parent and
    // press a dialog's default button.
    event->accept();
    if (endsScan(event->key())) {
        finish();
        return;
    }
    if (const char16_t control = controlKey(*event)) {
        append(QString(QChar(control)));
        return;
    }
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_V) {
        // Goes through append() like typed text, so a clipboard of several lines gives several
        // scans.
        append(QGuiApplication::clipboard()->text());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        FText.chop(1);
        show();
        return;
    case Qt::Key_Escape:
        clearScan();
        return;
    default:
        break;
    }
    append(event->text());
}

void ScanField::append(const QString& text)
{
    for (const QChar typed : text) {
        const QChar c = scan::controlSeparator(typed);
        if (c == QChar(scan::EOT)) {
            // EOT belongs to the scan and is kept; a line end or Tab only closes it. "A\nB"
            // reports "A" and leaves "B" in the field.
            FText += c;
            finish();
        } else if (c == u'\r' || c == u'\n' || c == u'\t') {
            // For "\r\n" the second call finds FText empty and reports nothing.
            finish();
        } else if (c == QChar(scan::GS) || c == QChar(scan::RS) || c.isPrint()) {
            FText += c;
        }
    }
    show();
}

void ScanField::finish()
{
    // Copied and cleared before the signal, so a slot that feeds in the next scan finds an empty
    // field.
    const QString text = FText;
    clearScan();
    if (!text.trimmed().isEmpty())
        emit scanned(text);
}

// Hides QWidget::show(): within this class a plain show() refreshes the text.
void ScanField::show()
{
    setText(scan::visibleText(FText));
    setCursorPosition(int(text().size()));
}

} // namespace scanpage
