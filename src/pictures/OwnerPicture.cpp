/*
 * Connects one owner's picture row to its place in the window. A paste decodes the picture,
 * encodes it as PNG, checks the size, makes sure a row exists, shows the picture and then stores
 * it. Changes in the picture's data source and resizes of the panel lead to dsFotoDataChange,
 * which shows the stored bytes again and decides whether copy and delete are enabled. FStoring
 * silences that path while a paste writes its own row.
 */
#include "pictures/OwnerPicture.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "pictures/PictureClipboard.h"
#include "pictures/PictureCodec.h"
#include "pictures/PictureType.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/WaitCursor.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

namespace pictures {

// The menu is created first because enablePictureCommands uses its actions, and a data change may
// reach them as soon as onDataChange is set.
OwnerPicture::OwnerPicture(const OwnerPictureParts& parts, QObject* parent)
    : QObject(parent), FParts(parts), FRecord(parts.owner, *parts.pictureSource.dataset(), parts.tag),
      FPlace(parts.panel, parts.button, parts.picture), FLimit(parts.owner.connection())
{
    createMenu();
    enablePictureCommands(false);
    FParts.pictureSource.onDataChange = [this](db::DataSource&, db::Field* field) { dsFotoDataChange(field); };
    connect(FParts.button, &QPushButton::clicked, this, ui::guarded(FParts.button, [this] { btnBildClick(); }));
    FParts.panel->installEventFilter(this);
    FParts.picture->installEventFilter(this);
}

OwnerPicture::~OwnerPicture()
{
    // The handler captures this object, while the data source is only referenced here; a data
    // change after destruction would otherwise call into a dead object.
    FParts.pictureSource.onDataChange = nullptr;
}

void OwnerPicture::createMenu()
{
    popBild = new QMenu(FParts.button);
    popBild->setObjectName(QStringLiteral("popBild") + FParts.suffix);
    mnEinfuegenClipbrd = addCommand(QStringLiteral("mnEinfuegenClipbrd"), QStringLiteral("Einfügen aus Zwischenablage"),
                                    &OwnerPicture::mnEinfuegenClipbrdClick);
    mnEinfuegenFile = addCommand(QStringLiteral("mnEinfuegenFile"), QStringLiteral("Einfügen aus Datei"),
                                 &OwnerPicture::mnEinfuegenFileClick);
    mnCopyClipbrd = addCommand(QStringLiteral("mnCopyClipbrd"), QStringLiteral("Kopieren in Zwischenablage"),
                               &OwnerPicture::mnCopyClipbrdClick);
    mnDelete = addCommand(QStringLiteral("mnDelete"), QStringLiteral("Bild löschen"), &OwnerPicture::mnDeleteClick);
}

// The one slot serves all four commands by calling through the member pointer. With suffix "1",
// mnDelete becomes mnDelete1, and the handlers build their trace names from that object name.
QAction* OwnerPicture::addCommand(const QString& name, const QString& caption, void (OwnerPicture::*handler)())
{
    QAction* action = popBild->addAction(caption);
    action->setObjectName(name + FParts.suffix);
    connect(action, &QAction::triggered, this, ui::guarded(action, [this, handler] { (this->*handler)(); }));
    return action;
}

// Covers only the commands that need an existing picture. The two paste commands are set when the
// menu opens.
void OwnerPicture::enablePictureCommands(bool enabled)
{
    mnDelete->setEnabled(enabled);
    mnCopyClipbrd->setEnabled(enabled);
}

// A paste decodes and encodes the picture and checks that the database takes it before it writes anything: a
// picture it cannot read or store leaves the owner and the picture rows as they were.
void OwnerPicture::mnEinfuegenClipbrdClick()
{
    // Asked again here although the menu already did, since the clipboard can change while the
    // menu is open.
    if (!PictureClipboard::hasPicture() || !FRecord.ownerHasRecord())
        return;
    uErrMessages::Enter(mnEinfuegenClipbrd->objectName() + QStringLiteral("Click"));
    const ui::WaitCursor busy;
    const std::optional<QByteArray> data = PictureClipboard::pictureData();
    // The clipboard can still fail to deliver after the check above. No row has been created yet,
    // so leaving here changes nothing, but the trace entry has to be closed.
    if (!data) {
        uErrMessages::Leave();
        return;
    }
    const QImage image = PictureCodec::decode(*data);
    const QByteArray png = encodeStorable(image);
    FRecord.createRowIfNone(PictureType::ClipboardPlaceholder);
    // Shown from the image already in memory, so the new PNG need not be decoded again.
    FPlace.showDecoded(image, png);
    FParts.statusBar->showMessage(QStringLiteral("Bildgröse: ") + QString::number(png.size()) +
                                  QStringLiteral(" Byte"));
    store(png, PictureType::ClipboardStored);
    uErrMessages::Leave();
}

void OwnerPicture::mnEinfuegenFileClick()
{
    if (!FRecord.ownerHasRecord())
        return;
    const QString fileName =
        ui::Dialogs::openPictureName(QStringLiteral("Vorhandenes Bild auswählen"), PictureCodec::fileFilter());
    // An empty name means that no file was chosen.
    if (fileName.isEmpty())
        return;
    uErrMessages::Enter(mnEinfuegenFile->objectName() + QStringLiteral("Click"));
    const ui::WaitCursor busy;
    const QImage image = PictureCodec::loadFile(fileName);
    const QByteArray png = encodeStorable(image);
    FRecord.createRowIfNone(PictureType::filePlaceholder(fileName));
    FPlace.showDecoded(image, png);
    store(png, PictureType::fileStored(fileName));
    uErrMessages::Leave();
}

QByteArray OwnerPicture::encodeStorable(const QImage& image)
{
    QByteArray png = PictureCodec::encodePng(image);
    // The limit is tested on the PNG bytes, because those are stored; they can be more or fewer
    // than the source file had.
    FLimit.check(png.size());
    return png;
}

// The paste shows the picture it decoded. The data changes of its own store would only decode it again, and the
// picture it replaces on the way: the display stays quiet until the row is posted, then shows what it holds.
void OwnerPicture::store(const QByteArray& png, const QString& type)
{
    // Has to be set before the record is touched, as the store itself triggers data changes.
    FStoring = true;
    try {
        FRecord.store(png, type);
    } catch (...) {
        // Without this reset, a failed store would leave the display ignoring every later data
        // change. The exception still goes on to the caller.
        FStoring = false;
        throw;
    }
    FStoring = false;
    // Catches up on what was skipped, including a resize during the store. The handler does not
    // use its argument, so null will do.
    dsFotoDataChange(nullptr);
}

void OwnerPicture::mnCopyClipbrdClick()
{
    // Copying needs an owner record, a picture row and a link from the owner; a link of 0 counts
    // as no picture.
    if (!FRecord.ownerHasRecord() || !FRecord.pictureHasRow() || FRecord.ownerLink() == 0)
        return;
    // A row whose picture was never stored shows nothing; an empty bitmap would only wipe the clipboard.
    if (FPlace.picture().isNull())
        return;
    uErrMessages::Enter(mnCopyClipbrd->objectName() + QStringLiteral("Click"));
    PictureClipboard::putBitmap(FPlace.picture().toImage());
    uErrMessages::Leave();
}

void OwnerPicture::mnDeleteClick()
{
    if (FRecord.ownerLink() == 0)
        return;
    uErrMessages::Enter(mnDelete->objectName() + QStringLiteral("Click"));
    FRecord.remove();
    uErrMessages::Leave();
}

void OwnerPicture::dsFotoDataChange(db::Field*)
{
    if (FStoring)
        return;
    db::Dataset& picture = FRecord.picture();
    // The field is read only when the dataset is active. A closed dataset and a row with a null
    // picture both end in an empty place with copy and delete disabled.
    if (!picture.active() || picture.fieldByName(QStringLiteral("Bild")).isNull()) {
        FPlace.clear();
        enablePictureCommands(false);
        return;
    }
    uErrMessages::Enter(FParts.pictureSource.name() + QStringLiteral("DataChange"));
    enablePictureCommands(true);
    FPlace.showStored(picture.fieldByName(QStringLiteral("Bild")).asBytes());
    uErrMessages::Leave();
}

void OwnerPicture::PanelResize()
{
    uErrMessages::Enter(FParts.panel->objectName() + QStringLiteral("Resize"));
    // The size shown depends on the panel, so the stored bytes are fitted again; after clear() the
    // place simply stays empty.
    dsFotoDataChange(nullptr);
    uErrMessages::Leave();
}

void OwnerPicture::btnBildClick()
{
    uErrMessages::Enter(FParts.button->objectName() + QStringLiteral("Click"));
    // Evaluated at each opening, so the command reflects the clipboard of that moment.
    mnEinfuegenClipbrd->setEnabled(PictureClipboard::hasPicture());
    mnEinfuegenFile->setEnabled(true);
    // Opens at the button's lower left corner. popup() returns at once, so the chosen command runs
    // later, outside this handler's trace entry.
    popBild->popup(FParts.button->mapToGlobal(QPoint(0, FParts.button->height())));
    uErrMessages::Leave();
}

void OwnerPicture::imgDblClick()
{
    if (!FRecord.ownerHasRecord() || !FRecord.pictureHasRow() || FRecord.ownerLink() == 0)
        return;
    uErrMessages::Enter(FParts.picture->objectName() + QStringLiteral("DblClick"));
    // The viewer is of use only when the place shows the picture reduced; otherwise, or when the
    // window set no openViewer, the double-click does nothing.
    if (FPlace.shownSmaller() && openViewer)
        openViewer(FPlace.picture());
    uErrMessages::Leave();
}

bool OwnerPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FParts.panel && event->type() == QEvent::Resize)
        ui::guard(FParts.panel, [this] { PanelResize(); });
    else if (watched == FParts.picture && event->type() == QEvent::MouseButtonDblClick)
        ui::guard(FParts.picture, [this] { imgDblClick(); });
    // The events are only observed: the base class returns false, so the panel and the label still
    // handle them themselves.
    return QObject::eventFilter(watched, event);
}

} // namespace pictures
