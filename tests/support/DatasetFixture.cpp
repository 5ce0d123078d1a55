/*
 * Builds datasets on the current test's database and reads results back as plain values to
 * compare. packages() returns its dataset unopened, so a test can set handlers before it opens it.
 */
#include "support/DatasetFixture.h"

namespace testsupport {

std::unique_ptr<db::Dataset> DatasetFixture::packages(bool readOnly)
{
    auto dataset = std::make_unique<db::Dataset>(DB(), QStringLiteral("qCase"), readOnly);
    dataset->setSql(QStringLiteral("SELECT * FROM `case` ORDER BY ID"));
    return dataset;
}

void DatasetFixture::insertPackage(const QString& name, const QVariant& pins)
{
    DB().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung, Pins) VALUES (:name, :pins)"),
              {{QStringLiteral("name"), name}, {QStringLiteral("pins"), pins}});
}

QStringList DatasetFixture::column(const db::Dataset& dataset, const QString& field)
{
    QStringList values;
    for (int row = 0; row < dataset.recordCount(); ++row) {
        // The scope lasts for one pass of the loop, so the field read below belongs to this row.
        db::Dataset::RowScope scope(dataset, row);
        values << dataset.fieldByName(field).asString();
    }
    return values;
}

QVariant DatasetFixture::scalar(const QString& sql, const db::Params& params)
{
    db::Dataset query(DB(), QStringLiteral("qScalar"), true);
    query.setSql(sql);
    for (const auto& [name, value] : params)
        query.setParam(name, value);
    query.open();
    // No row gives an invalid QVariant, which a test can tell from a stored 0.
    return query.isEmpty() ? QVariant() : query.field(0).value();
}

} // namespace testsupport
