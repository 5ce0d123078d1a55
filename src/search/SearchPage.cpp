/*
 * Lays out the search page and runs a LIKE query each time the search text changes. The query runs
 * on qSuch while the grid reads from dsSuch, so hits appear only if the caller has tied the two
 * together.
 */
#include "search/SearchPage.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace search {

// The widgets belong to their Qt parents; qSuch is kept as a reference and must outlive the page.
SearchPage::SearchPage(db::Dataset& qSuch, db::DataSource& dsSuch, QWidget* parent) : QWidget(parent), qSuch(qSuch)
{
    setObjectName(QStringLiteral("tabSuche"));

    Panel9 = new QWidget(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setFixedHeight(32);
    Label49 = new QLabel(QStringLiteral("Suche"), Panel9);
    Label49->setObjectName(QStringLiteral("Label49"));
    Label49->move(8, 8);
    edSuch = new QLineEdit(Panel9);
    edSuch->setObjectName(QStringLiteral("edSuch"));
    edSuch->setGeometry(77, 5, 351, 21);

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
}

QString SearchPage::pattern(const QString& text)
{
    // "ohm" becomes "ohm%", while "*ohm" becomes "%ohm" and gets nothing appended, so it finds
    // names ending in "ohm". A typed "_" still matches any one character.
    QString result = text;
    result.replace(QLatin1Char('*'), QLatin1Char('%'));
    if (!result.contains(QLatin1Char('%')))
        result += QLatin1Char('%');
    return result;
}

// The typed text reaches the database only as a bound parameter, quotes and backslashes as they are.
void SearchPage::edSuchChange()
{
    // Closed before the text is looked at, so clearing the field empties the list; an empty text
    // would otherwise become "%" and match every name.
    qSuch.close();
    if (edSuch->text().isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("edSuchChange"));
    qSuch.setSql(QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE Bezeichnung LIKE :pattern"));
    qSuch.setParam(QStringLiteral("pattern"), pattern(edSuch->text()));
    qSuch.open();
    uErrMessages::Leave();
}

} // namespace search
