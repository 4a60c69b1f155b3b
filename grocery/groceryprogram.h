#pragma once

#include "core/result.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class FrmForm1;
class FrmIntro;
class GroceryStore;

// The program-wide values of a run. They start afresh on every run and are never stored.
struct GroceryVariables {
    int SavedQuantity = 0;
};

// One run of the grocery program: the splash window, the intro, then the master-list window,
// whose unloading ends the run. The program owns the master-list window and the grocery file,
// which the window's creation opens and which stays open until the program ends.
class GroceryProgram : public QObject {
    Q_OBJECT
public:
    // databasePath: the grocery file; empty for "LDKDB.mdb" in the program's folder.
    explicit GroceryProgram(QString databasePath = QString(), QObject* parent = nullptr);
    ~GroceryProgram() override;

    GroceryVariables& variables() { return m_variables; }
    GroceryStore* store() const { return m_store.get(); }
    FrmForm1* masterList() const { return m_form1.get(); }
    QString databasePath() const { return m_databasePath; }

    void start();
    // The intro's time is up: the master-list window is created (which unloads the intro).
    FrmForm1* loadMasterList(FrmIntro* intro);
    // Opens the grocery file for the master-list window's data sources, once.
    Status openStore();

    bool hasEnded() const { return m_exitCode.has_value(); }
    int exitCode() const { return m_exitCode.value_or(0); }

Q_SIGNALS:
    // The run is over; main() leaves its event loop with this code.
    void ended(int exitCode);

private:
    void end(int exitCode);

    QString m_databasePath;
    GroceryVariables m_variables;
    std::unique_ptr<GroceryStore> m_store;
    // After the store: the window reads it to the last, so it goes first.
    std::unique_ptr<FrmForm1> m_form1;
    std::optional<int> m_exitCode;
    bool m_startFailed = false;
};
