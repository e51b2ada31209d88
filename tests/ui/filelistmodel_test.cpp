// The item model of the file list: after every change of the list its rows are the
// list's, announced as a model must announce them, and rows dragged out carry their
// files.
#include "files/list/filelist.h"
#include "ui/filelist/filelistmodel.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

ListItemRef item(const QString &path)
{
    return std::make_shared<ListItem>(path);
}

QStringList rows(const FileListModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.data(model.index(row, kColumnName), Qt::DisplayRole).toString();
    return names;
}

QStringList rows(const FileList &list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->name;
    return names;
}

}  // namespace

TEST(FileListModel, FollowsEveryChangeOfTheListAndKeepsItsPlaces)
{
    FileList list;
    FileListModel model(list);
    // Checks every announcement against what the model then holds; a fault ends the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.onRowsChange = [&] { model.sync(); };

    for (const char *path : {"/v/d.avi", "/v/b.avi", "/w/e.avi", "/v/a.avi", "/w/c.avi"})
        list.addItem(item(QString::fromLatin1(path)), false);
    EXPECT_EQ(rows(model), (QStringList{"a.avi", "b.avi", "c.avi", "d.avi", "e.avi"}));
    const QPersistentModelIndex c = model.index(2, kColumnName);

    // A new order moves the rows; what pointed at a file still does.
    list.resort(sortPath());
    EXPECT_EQ(rows(model), rows(list));
    EXPECT_EQ(rows(model), (QStringList{"a.avi", "b.avi", "d.avi", "c.avi", "e.avi"}));
    EXPECT_EQ(c.row(), 3);

    // Removed, replaced and renamed rows.
    list.selectIndex(1);
    list.setSelected(2, true);
    list.removeSelected();
    EXPECT_EQ(rows(model), (QStringList{"a.avi", "c.avi", "e.avi"}));
    const ListItemRef renamed = list.item(0);
    renamed->setPath(QStringLiteral("/w/z.avi"));
    list.replaceItem(renamed.get(), renamed);
    EXPECT_EQ(rows(model), rows(list));
    EXPECT_EQ(rows(model), (QStringList{"c.avi", "e.avi", "z.avi"}));
    list.replaceObject(list.item(1).get(), item(QStringLiteral("/w/e.avi")));
    model.sync();
    EXPECT_EQ(model.itemAt(1), list.item(1));

    list.empty();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(FileListModel, RowsDraggedOutCarryTheirFilesAsUris)
{
    FileList list;
    list.addItem(item(QStringLiteral("/videos/a b.avi")), false);
    list.addItem(item(QStringLiteral("/videos/c.avi")), false);
    FileListModel model(list);
    EXPECT_TRUE(model.mimeTypes().contains(QStringLiteral("text/uri-list")));
    // Both columns of a row are dragged; the file goes once.
    const std::unique_ptr<QMimeData> data(
        model.mimeData({model.index(0, kColumnName), model.index(0, kColumnDatecode), model.index(1, kColumnName)}));
    EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/videos/a b.avi")),
                                         QUrl::fromLocalFile(QStringLiteral("/videos/c.avi"))}));
    EXPECT_EQ(data->text(), QStringLiteral("/videos/a b.avi\n/videos/c.avi"));
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsDragEnabled);
}
