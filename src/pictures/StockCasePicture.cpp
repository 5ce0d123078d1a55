/*
 * Follows the current stock entry and shows its package's picture. A data change with a new ID
 * leads from the entry's Case_ID to the package's Foto_ID and on to the stored bytes, which FPlace
 * decodes and fits; a missing link on the way clears the picture. The mark on the control records
 * whether that lookup succeeded, and the double click depends on it. Resizes and double clicks
 * arrive through the event filter.
 */
#include "pictures/StockCasePicture.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "ui/Guard.h"

#include <QEvent>
#include <QLabel>

namespace pictures {

namespace {
const char* const MarkProperty = "Tag";
}

StockCasePicture::StockCasePicture(db::DataSource& dsBLager, QWidget* panel, QLabel* picture, QObject* parent)
    : QObject(parent), FSource(dsBLager), FqBLager(*dsBLager.dataset()), FPlace(panel, nullptr, picture)
{
    setMark(0);
    // Another page may listen on the stock entries too: it keeps its handler, ours runs after it.
    auto previous = std::move(FSource.onDataChange);
    FSource.onDataChange = [this, previous](db::DataSource& source, db::Field* field) {
        if (previous)
            previous(source, field);
        dsBLagerDataChange(field);
    };
    panel->installEventFilter(this);
    picture->installEventFilter(this);
}

StockCasePicture::~StockCasePicture()
{
    // The handler captures this, so the source must not keep it beyond the object's life.
    FSource.onDataChange = nullptr;
}

int StockCasePicture::mark() const
{
    return FPlace.control()->property(MarkProperty).toInt();
}

void StockCasePicture::setMark(int mark)
{
    FPlace.control()->setProperty(MarkProperty, mark);
}

void StockCasePicture::clear()
{
    FPlace.clear();
    setMark(0);
}

void StockCasePicture::dsBLagerDataChange(db::Field*)
{
    const int id = FqBLager.fieldByName(QStringLiteral("ID")).asInteger();
    // Changes within the same entry end here, so the queries run only when the ID differs from the
    // last one.
    if (id == LastBLagerID)
        return;
    LastBLagerID = id;
    const int caseId = FqBLager.fieldByName(QStringLiteral("Case_ID")).asInteger();
    // An entry without a package has no picture to look up, so no query is made.
    if (caseId == 0) {
        clear();
        return;
    }
    uErrMessages::Enter(QStringLiteral("dsBLagerDataChange"));
    const int fotoId = caseFotoId(caseId);
    if (fotoId == 0)
        clear();
    else
        showFoto(fotoId);
    uErrMessages::Leave();
}

int StockCasePicture::caseFotoId(int caseId) const
{
    db::Dataset query(FqBLager.connection(), QStringLiteral("qTemp"), true);
    query.setSql(QStringLiteral("SELECT Foto_ID FROM `case` WHERE ID = ") + QString::number(caseId));
    query.open();
    // A missing package row and a package without a picture both give 0, which the caller answers
    // by clearing.
    return query.isEmpty() ? 0 : query.fieldByName(QStringLiteral("Foto_ID")).asInteger();
}

void StockCasePicture::showFoto(int fotoId)
{
    // Lowered before the query, so it stays 0 when the lookup or the decoding fails. After a
    // failed decoding the control still shows the earlier picture, and the mark keeps a double
    // click from opening it for the wrong entry.
    setMark(0);
    db::Dataset query(FqBLager.connection(), QStringLiteral("qTemp"), true);
    query.setSql(QStringLiteral("SELECT Bild FROM foto WHERE ID=") + QString::number(fotoId));
    query.open();
    // A row whose picture was never stored has nothing to decode.
    if (query.isEmpty() || query.fieldByName(QStringLiteral("Bild")).isNull()) {
        FPlace.clear();
        return;
    }
    if (FPlace.showStored(query.fieldByName(QStringLiteral("Bild")).asBytes()))
        setMark(1);
}

void StockCasePicture::PanelResize()
{
    uErrMessages::Enter(FPlace.panel()->objectName() + QStringLiteral("Resize"));
    FPlace.fit();
    uErrMessages::Leave();
}

void StockCasePicture::imgCaseBauteilDblClick()
{
    // The dataset's state is tested before the field is read; the order of the conditions matters.
    if (mark() == 0 || !FqBLager.active() || FqBLager.isEmpty() ||
        FqBLager.fieldByName(QStringLiteral("Case_ID")).asInteger() == 0)
        return;
    uErrMessages::Enter(QStringLiteral("imgCaseBauteilDblClick"));
    // The viewer is only of use when the control shrinks the picture. The second test is needed
    // because calling an empty std::function throws.
    if (FPlace.shownSmaller() && openViewer)
        openViewer(FPlace.picture());
    uErrMessages::Leave();
}

bool StockCasePicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FPlace.panel() && event->type() == QEvent::Resize)
        ui::guard(watched, [this] { PanelResize(); });
    else if (watched == FPlace.control() && event->type() == QEvent::MouseButtonDblClick)
        ui::guard(watched, [this] { imgCaseBauteilDblClick(); });
    // The events are only observed: the base filter returns false, so panel and label still handle
    // them themselves.
    return QObject::eventFilter(watched, event);
}

} // namespace pictures
