#pragma once

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "ui/Page.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DBGrid;
}

namespace bom {
struct ShortageDraft;
}

namespace stockpage {

// The drafts of "Nachbestellen" as the question shows them.
QString reorderText(const bom::ShortageDraft& draft);

// The page "Lagerbuch": the stock movements newest first, filtered by component, box, kind, workstation and
// period, each with the stock entry's quantity after it. It reads the newest screenfuls only (a LIMIT on the
// ledger's key), so it opens at once however long the ledger is. A movement can be taken back ("Stornieren").
class LedgerPage : public QWidget, public ui::Page
{
    Q_OBJECT
public:
    LedgerPage(db::Connection& DB, QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    QString caption() const override { return QStringLiteral("Lagerbuch"); }
    std::vector<db::Dataset*> shownDatasets() override { return {&FqLagerbuch}; }
    // The newest movements, last at connect: a screenful by the ledger's key, whatever its length.
    ui::Opening opening() const override { return ui::Opening::Orders; }
    void openAtConnect() override { showMovements(); }

    // Shows the history of one component or one box (from their pages), other filters cleared.
    void showComponent(const QString& name);
    void showBox(const QString& name);
    // Reads the movements anew with the filter as it stands.
    void showMovements();

    // After a taking back: the stock entries may show other quantities now.
    std::function<void()> stockChanged;
    // After "Nachbestellen": the order page shows the new orders.
    std::function<void()> ordersChanged;
    // "Inventur …": the window attaches the grids' saving to the count list.
    std::function<void(ui::DBGrid& grid)> gridOpened;

    QLineEdit* edLagerbuchBauteil = nullptr;
    QLineEdit* edLagerbuchKiste = nullptr;
    QComboBox* cboLagerbuchArt = nullptr;
    QLineEdit* edLagerbuchArbeitsplatz = nullptr;
    QCheckBox* chkLagerbuchZeitraum = nullptr;
    QDateEdit* edLagerbuchVon = nullptr;
    QDateEdit* edLagerbuchBis = nullptr;
    QPushButton* btnLagerbuchZeigen = nullptr;
    QPushButton* btnLagerbuchStorno = nullptr;
    QPushButton* btnNachbestellen = nullptr;
    QPushButton* btnInventur = nullptr;
    QPushButton* btnLagerbuchDrucken = nullptr;
    ui::DBGrid* grdLagerbuch = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void labelFields();
    void stornoClick();
    void reorderClick();
    void countClick();

    db::Connection& FDB;
    db::Dataset FqLagerbuch;
    db::DataSource FdsLagerbuch;
};

} // namespace stockpage
