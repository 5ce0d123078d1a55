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

void PictureRecord::createRowIfNone(const QString& placeholderType)
{
    if (pictureHasRow())
        return;
    // Before any owner was current the dataset was never opened; its design query returns no row.
    if (!FPicture.active())
        FPicture.open();
    FPicture.append();
    FPicture.fieldByName(QStringLiteral("Tabelle")).setAsString(FTag);
    FPicture.fieldByName(QStringLiteral("BildTyp")).setAsString(placeholderType);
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
    if (pictureHasRow() && FPicture.fieldByName(KeyField).asInteger() == ownerLink())
        FPicture.deleteRecord();
    linkOwner(QVariant());
}

void PictureRecord::linkOwner(const QVariant& pictureKey)
{
    if (!FOwner.editing())
        FOwner.edit();
    FOwner.fieldByName(LinkField).setValue(pictureKey);
    FOwner.post();
}

} // namespace pictures
