/*
 * Keeps an owner record and its picture row linked through two datasets. createRowIfNone() first
 * makes the picture dataset hold the owner's row, or adds one and links it; store() then edits
 * whatever row is current, so it relies on that call having come before. remove() undoes the link.
 * Each writing method posts what it changed.
 */
#include "pictures/PictureRecord.h"

#include "db/Dataset.h"

namespace pictures {

namespace {
const QString LinkField = QStringLiteral("Foto_ID");
const QString KeyField = QStringLiteral("ID");
} // namespace

PictureRecord::PictureRecord(db::Dataset& owner, db::Dataset& picture, QString tag)
    : FOwner(owner), FPicture(picture), FTag(std::move(tag))
{}

bool PictureRecord::ownerHasRecord() const
{
    return FOwner.active() && !FOwner.isEmpty();
}

bool PictureRecord::pictureHasRow() const
{
    return FPicture.active() && !FPicture.isEmpty();
}

int PictureRecord::ownerLink() const
{
    return FOwner.fieldByName(LinkField).asInteger();
}

bool PictureRecord::holdsOwnersRow() const
{
    // A link of 0 means no picture, so it must not match a row by number.
    return pictureHasRow() && ownerLink() != 0 && FPicture.fieldByName(KeyField).asInteger() == ownerLink();
}

// The owner page re-queries the picture dataset only when the owner's key changes, and a new record has no key
// yet: the dataset may still hold the previous owner's row, which must never receive this owner's picture.
void PictureRecord::queryOwnersRow()
{
    if (holdsOwnersRow())
        return;
    if (FPicture.active())
        FPicture.close();
    // Without a link this asks for ID=0, which takes the previous owner's row out of the dataset
    // and leaves it open for the append.
    FPicture.setSql(QStringLiteral("SELECT * FROM foto WHERE ID=") + QString::number(ownerLink()));
    FPicture.open();
}

void PictureRecord::createRowIfNone(const QString& placeholderType)
{
    queryOwnersRow();
    if (pictureHasRow())
        return;
    FPicture.append();
    FPicture.fieldByName(QStringLiteral("Tabelle")).setAsString(FTag);
    FPicture.fieldByName(QStringLiteral("BildTyp")).setAsString(placeholderType);
    // Posted before the owner is linked: the link takes the ID read from the posted row.
    FPicture.post();
    linkOwner(FPicture.fieldByName(KeyField).asInteger());
}

void PictureRecord::store(const QByteArray& png, const QString& type)
{
    FPicture.edit();
    FPicture.fieldByName(QStringLiteral("Bild")).setAsBytes(png);
    FPicture.fieldByName(QStringLiteral("BildTyp")).setAsString(type);
    FPicture.fieldByName(QStringLiteral("Bezeichnung"))
        .setAsString(FOwner.fieldByName(QStringLiteral("Bezeichnung")).asString());
    FPicture.post();
}

void PictureRecord::remove()
{
    // A loaded row with another key belongs to someone else and stays; the owner's link is cleared
    // either way.
    if (pictureHasRow() && FPicture.fieldByName(KeyField).asInteger() == ownerLink())
        FPicture.deleteRecord();
    linkOwner(QVariant());
}

void PictureRecord::linkOwner(const QVariant& pictureKey)
{
    // An owner already being edited stays in that edit, and the post below writes its pending
    // changes together with the link.
    if (!FOwner.editing())
        FOwner.edit();
    FOwner.fieldByName(LinkField).setValue(pictureKey);
    FOwner.post();
}

} // namespace pictures
