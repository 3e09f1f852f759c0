/*
 * The recent-files part of the File menu lives in ten fixed slots, File_history1 to
 * File_history10, made hidden when the menus are built. Loading sorts the stored list and fills
 * the slots in order. After each add that changes the list, the slots are refilled only with the
 * entries existingEntries selects by index, so later ones move up into freed slots. Each slot
 * keeps its path as action data, which opening reads back.
 */
#include "frame/MainWindow.h"

#include <QAction>
#include <QDir>

#include "core/files/ProjectFile.h"
#include "core/texts/Language.h"
#include "core/texts/ProjectFileTexts.h"

namespace kvq {

void MainWindow::loadRecentList()
{
    recentFiles_.load(QDir::currentPath().toStdString());
    recentListPath_ = QString::fromStdString(recentFiles_.listPath().string());
    recentFiles_.sort();
    showRecentFiles(static_cast<int>(recentFiles_.entries().size()));
}

void MainWindow::showRecentFiles(int count)
{
    if (count <= 0)
        return;
    const auto& entries = recentFiles_.entries();
    for (int k = 1; k <= 10; ++k) {
        QAction* item = action(QString("File_history%1").arg(k));
        bool used = k <= count;
        // Slots past count are cleared and hidden: with count 3, slots 1 to 3 show entries 0 to 2
        // and slots 4 to 10 hide.
        QString path = used ? QString::fromStdString(entries[static_cast<std::size_t>(k - 1)]) : QString();
        // Ampersands are doubled so the menu shows them instead of taking them as shortcut marks.
        item->setText(used ? QString::fromStdString(RecentList::menuCaption(static_cast<std::size_t>(k - 1),
                                                                             path.toStdString()))
                                 .replace('&', "&&")
                           : QString());
        item->setData(path);
        item->setVisible(used);
    }
    // The separator above Exit appears only once the list has been shown.
    action("File_line3")->setVisible(true);
}

void MainWindow::refreshRecentFiles()
{
    const auto& entries = recentFiles_.entries();
    const auto existing = recentFiles_.existingEntries();
    for (int k = 1; k <= 10; ++k) {
        QAction* item = action(QString("File_history%1").arg(k));
        std::size_t slot = static_cast<std::size_t>(k - 1);
        if (slot < existing.size()) {
            const std::string& path = entries[existing[slot]];
            item->setText(QString::fromStdString(RecentList::menuCaption(slot, path)).replace('&', "&&"));
            item->setData(QString::fromStdString(path));
            item->setVisible(true);
        } else {
            item->setText(QString());
            item->setData(QString());
            item->setVisible(false);
        }
    }
    action("File_line3")->setVisible(true);
}

void MainWindow::addRecentFile(const QString& path)
{
    // The menu is redrawn only when add reports a change.
    if (recentFiles_.add(path.toStdString()))
        refreshRecentFiles();
}

void MainWindow::openRecentFile(int item)
{
    QString path = action(QString("File_history%1").arg(item))->data().toString();
    // The path comes from the slot's action data, so it is what the menu last showed, not a fresh
    // read of the list.
    if (hasProjectExtension(path.toStdString()))
        openProjectFile(path);
    else
        noticeError(language().projectFile->recentWrongExtension);
}

}  // namespace kvq
