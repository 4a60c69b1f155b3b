#pragma once

#include <QWidget>

// The shopping-list window. It is loaded hidden with the master-list window and shown only when a
// list is viewed; until its grid is built it is an empty window that stays hidden.
class FrmList : public QWidget {
    Q_OBJECT
public:
    explicit FrmList(QWidget* parent = nullptr);
    void load(); // the load handler: prepares the window, which stays hidden
    bool isLoaded() const { return m_loaded; }

private:
    bool m_loaded = false;
};
