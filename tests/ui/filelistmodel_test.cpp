// The item model of the file list: after every change of the list its rows are the
// list's, announced as a model must announce them, and rows dragged out carry their
// files.
#include "files/list/fichierlistbox.h"
#include "ui/filelist/filelistmodel.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

TFichierRef Item(const QString &path)
{
    return std::make_shared<TAbstractListFichier>(path);
}

QStringList Rows(const TFileListModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.data(model.index(row, kColumnName), Qt::DisplayRole).toString();
    return names;
}

QStringList Rows(const TCustomFichierListBox &list)
{
    QStringList names;
    for (int row = 0; row < list.Count(); ++row)
        names << list.Item(row)->name;
    return names;
}

}  // namespace

TEST(FileListModel, FollowsEveryChangeOfTheListAndKeepsItsPlaces)
{
    TCustomFichierListBox list;
    TFileListModel model(list);
    // Checks every announcement against what the model then holds; a fault ends the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.OnRowsChange = [&] { model.Sync(); };

    for (const char *path : {"/v/d.avi", "/v/b.avi", "/w/e.avi", "/v/a.avi", "/w/c.avi"})
        list.AddItem(Item(QString::fromLatin1(path)), false);
    EXPECT_EQ(Rows(model), (QStringList{"a.avi", "b.avi", "c.avi", "d.avi", "e.avi"}));
    const QPersistentModelIndex c = model.index(2, kColumnName);

    // A new order moves the rows; what pointed at a file still does.
    list.Resort(SortPath());
    EXPECT_EQ(Rows(model), Rows(list));
    EXPECT_EQ(Rows(model), (QStringList{"a.avi", "b.avi", "d.avi", "c.avi", "e.avi"}));
    EXPECT_EQ(c.row(), 3);

    // Removed, replaced and renamed rows.
    list.SelectIndex(1);
    list.SetSelected(2, true);
    list.RemoveSelected();
    EXPECT_EQ(Rows(model), (QStringList{"a.avi", "c.avi", "e.avi"}));
    const TFichierRef renamed = list.Item(0);
    renamed->SetPath(QStringLiteral("/w/z.avi"));
    list.ReplaceItem(renamed.get(), renamed);
    EXPECT_EQ(Rows(model), Rows(list));
    EXPECT_EQ(Rows(model), (QStringList{"c.avi", "e.avi", "z.avi"}));
    list.ReplaceObject(list.Item(1).get(), Item(QStringLiteral("/w/e.avi")));
    model.Sync();
    EXPECT_EQ(model.ItemAt(1), list.Item(1));

    list.Empty();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(FileListModel, RowsDraggedOutCarryTheirFilesAsUris)
{
    TCustomFichierListBox list;
    list.AddItem(Item(QStringLiteral("/videos/a b.avi")), false);
    list.AddItem(Item(QStringLiteral("/videos/c.avi")), false);
    TFileListModel model(list);
    EXPECT_TRUE(model.mimeTypes().contains(QStringLiteral("text/uri-list")));
    // Both columns of a row are dragged; the file goes once.
    const std::unique_ptr<QMimeData> data(
        model.mimeData({model.index(0, kColumnName), model.index(0, kColumnDatecode), model.index(1, kColumnName)}));
    EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/videos/a b.avi")),
                                         QUrl::fromLocalFile(QStringLiteral("/videos/c.avi"))}));
    EXPECT_EQ(data->text(), QStringLiteral("/videos/a b.avi\n/videos/c.avi"));
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsDragEnabled);
}
