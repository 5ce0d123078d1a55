/*
 * Lists the components that match the typed text and books withdrawals and arrivals for the
 * current hit. Each change of the text closes the query and opens it again with a new pattern, and
 * the grid shows what the data source delivers. Both buttons share one method that takes the
 * component's key from the query's current record, so a booking needs an open query with at least
 * one row. Two optional callbacks let other pages prepare for a booking and react to it.
 */
#include "search/SearchPage.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "stockpage/ComponentMovement.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace search {

SearchPage::SearchPage(db::Dataset& qSuch, db::DataSource& dsSuch, QWidget* parent) : QWidget(parent), qSuch(qSuch)
{
    setObjectName(QStringLiteral("tabSuche"));
    qSuch.setWindowed(true); // "R" finds most of a large inventory

    Panel9 = new QWidget(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setFixedHeight(32);
    Label49 = new QLabel(QStringLiteral("Suche"), Panel9);
    Label49->setObjectName(QStringLiteral("Label49"));
    Label49->move(8, 8);
    edSuch = new QLineEdit(Panel9);
    edSuch->setObjectName(QStringLiteral("edSuch"));
    edSuch->setGeometry(77, 5, 351, 21);
    btnSucheEntnehmen = new QPushButton(QStringLiteral("Entnehmen …"), Panel9);
    btnSucheEntnehmen->setObjectName(QStringLiteral("btnSucheEntnehmen"));
    btnSucheEntnehmen->setGeometry(440, 4, 100, 23);
    btnSucheZugang = new QPushButton(QStringLiteral("Zugang …"), Panel9);
    btnSucheZugang->setObjectName(QStringLiteral("btnSucheZugang"));
    btnSucheZugang->setGeometry(546, 4, 100, 23);
    lblSucheBestand = new QLabel(Panel9);
    lblSucheBestand->setObjectName(QStringLiteral("lblSucheBestand"));
    lblSucheBestand->setGeometry(656, 8, 400, 17);

    grdSuche = new ui::DBGrid(this);
    grdSuche->setObjectName(QStringLiteral("grdSuche"));
    grdSuche->setReadOnly(true);
    grdSuche->setDataSource(&dsSuch);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel9);
    layout->addWidget(grdSuche, 1);

    connect(edSuch, &QLineEdit::textChanged, this, ui::guarded(edSuch, [this] { edSuchChange(); }));
    connect(btnSucheEntnehmen, &QPushButton::clicked, this, ui::guarded(this, [this] { bookHitMovement(true); }));
    connect(btnSucheZugang, &QPushButton::clicked, this, ui::guarded(this, [this] { bookHitMovement(false); }));
}

// The percent sign is added only when the text has no wildcard of its own: "BC" becomes "BC%",
// while "*547" becomes "%547" and then matches only names that end in 547.
QString SearchPage::pattern(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('*'), QLatin1Char('%'));
    if (!result.contains(QLatin1Char('%')))
        result += QLatin1Char('%');
    return result;
}

// The typed text reaches the database only as a bound parameter, quotes and backslashes as they are.
void SearchPage::edSuchChange()
{
    // An empty text leaves the query closed and the list empty; its pattern would be "%", which
    // matches every name. The closed query also makes bookHitMovement return at once.
    qSuch.close();
    if (edSuch->text().isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("edSuchChange"));
    qSuch.setSql(QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE Bezeichnung LIKE :pattern"));
    qSuch.setParam(QStringLiteral("pattern"), pattern(edSuch->text()));
    qSuch.open();
    uErrMessages::Leave();
}

void SearchPage::bookHitMovement(bool takeOut)
{
    if (!qSuch.active() || qSuch.isEmpty())
        return;
    uErrMessages::Enter(takeOut ? QStringLiteral("btnSucheEntnehmenClick") : QStringLiteral("btnSucheZugangClick"));
    // Called before the key is read and the booking starts, so that a quantity still being edited
    // elsewhere is stored before the movement changes it.
    if (stockBooking)
        stockBooking();
    const int component = qSuch.fieldByName(QStringLiteral("ID")).asInteger();
    using Direction = stockpage::MovementDialog::Direction;
    // Without a result nothing was booked: the label keeps its last text and stockChanged is not
    // called.
    if (const auto booked = stockpage::bookComponentMovement(qSuch.connection(), component,
                                                             takeOut ? Direction::TakeOut : Direction::PutIn, this)) {
        lblSucheBestand->setText(QStringLiteral("Gebucht: %1, Bestand %2").arg(booked->text).arg(booked->inStock));
        if (stockChanged)
            stockChanged();
    }
    uErrMessages::Leave();
}

} // namespace search
