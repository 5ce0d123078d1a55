/*
 * Sets up the order page's button row and keeps it in step with the order dataset. Clicks go
 * through RecordButtons to the dataset; the dataset's events come back to the handlers here, which
 * switch the panel. Since the events drive the switching, a post or cancel begun elsewhere changes
 * the buttons too.
 */
#include "editing/OrderPage.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "editing/RecordButtons.h"
#include "editing/RecordPanel.h"

#include <QVBoxLayout>

namespace editing {

// The data source must already have its dataset, which is dereferenced here and kept as a
// reference for the page's lifetime.
OrderPage::OrderPage(db::DataSource& dsBestell, RecordButtons& buttons, QWidget* parent)
    : QWidget(parent), FqBestell(*dsBestell.dataset())
{
    setObjectName(QStringLiteral("tabBestell"));
    panTopBestell =
        new RecordPanel(QStringLiteral("panTopBestell"),
                        {QStringLiteral("spONew"), QStringLiteral("spOCopy"), QStringLiteral("spOSave"),
                         QStringLiteral("spOAbort"), QStringLiteral("spODelete"), QStringLiteral("spOPrint")},
                        dsBestell, this);
    buttons.connectPanel(*panTopBestell);
    auto* page = new QVBoxLayout(this);
    page->addWidget(panTopBestell);
    page->addStretch(1);

    db::Dataset& qBestell = FqBestell;
    qBestell.afterOpen = [this](db::Dataset& d) { qBestellAfterOpen(d); };
    qBestell.afterClose = [this](db::Dataset& d) { qBestellAfterClose(d); };
    // An inserted record is being edited as well, so both events lead to the same button state.
    qBestell.afterInsert = qBestell.afterEdit = [this](db::Dataset& d) { qBestellAfterEdit(d); };
    qBestell.afterPost = qBestell.afterDelete = [this](db::Dataset& d) { qBestellAfterPost(d); };
    qBestell.afterCancel = [this](db::Dataset& d) { qBestellAfterCancel(d); };
    // These two closures hold the RecordButtons object, not the page, and the destructor leaves
    // them in place, so that object must outlive their use.
    buttons.stampOnPost(qBestell);
    buttons.confirmDelete(qBestell);
}

// The dataset outlives the page: it must not call back into it.
OrderPage::~OrderPage()
{
    for (db::Dataset::Event* event :
         {&FqBestell.afterOpen, &FqBestell.afterClose, &FqBestell.afterInsert, &FqBestell.afterEdit,
          &FqBestell.afterPost, &FqBestell.afterDelete, &FqBestell.afterCancel})
        *event = nullptr;
}

void OrderPage::qBestellAfterOpen(db::Dataset&)
{
    panTopBestell->setOpened();
}

void OrderPage::qBestellAfterClose(db::Dataset&)
{
    panTopBestell->setClosed();
}

void OrderPage::qBestellAfterEdit(db::Dataset&)
{
    panTopBestell->setEditing();
}

void OrderPage::qBestellAfterPost(db::Dataset&)
{
    uErrMessages::Enter(QStringLiteral("qBestellAfterPost"));
    panTopBestell->setBrowsing();
    uErrMessages::Leave();
}

void OrderPage::qBestellAfterCancel(db::Dataset& DataSet)
{
    uErrMessages::Enter(QStringLiteral("qBestellAfterCancel"));
    qBestellAfterPost(DataSet);
    uErrMessages::Leave();
}

} // namespace editing
