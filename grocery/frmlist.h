#pragma once

#include <QPointer>
#include <QWidget>

class ListGrid;
class QPushButton;

// The shopping-list window: a report laid over the master-list window, built by its "View List"
// button. It is loaded hidden with the master-list window; nothing in it can be edited, and
// closing it empties it and hands the activation back to the master-list window.
class FrmList : public QWidget {
    Q_OBJECT
public:
    // masterList: the window that loads this one and gets the activation back at Close.
    explicit FrmList(QWidget* masterList);

    // The load handler: the design's empty grid with its column widths and alignments. The
    // window is neither placed nor shown.
    void load();
    bool isLoaded() const { return m_grid != nullptr; }

    ListGrid* grid() const { return m_grid; }
    QPushButton* closeButton() const { return m_cmdClose; }

    // Shown maximized over the master-list window, with the activation.
    void showList();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void gotFocus();
    void cmdCloseClick();

    QPointer<QWidget> m_masterList;
    ListGrid* m_grid = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
