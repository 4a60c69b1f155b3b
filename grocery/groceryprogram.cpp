#include "groceryprogram.h"

#include "frmform1.h"
#include "frmintro.h"
#include "groceryschema.h"
#include "grocerystore.h"

#include "core/database.h"
#include "ui/splash.h"

GroceryProgram::GroceryProgram(QString databasePath, QObject* parent)
    : QObject(parent), m_databasePath(std::move(databasePath))
{
    if (m_databasePath.isEmpty())
        m_databasePath = Database::pathInProgramFolder(groceryDatabaseSpec().fileName);
}

GroceryProgram::~GroceryProgram() = default;

void GroceryProgram::start()
{
    // The splash opens where its design puts it; its time up, it loads the intro.
    auto* splash = new FrmWendle(false, [this] {
        auto* intro = new FrmIntro([this](FrmIntro* shown) { loadMasterList(shown); });
        intro->load();
    });
    splash->load();
}

FrmForm1* GroceryProgram::loadMasterList(FrmIntro* intro)
{
    if (m_form1)
        return m_form1.get();
    m_form1 = std::make_unique<FrmForm1>(*this);
    connect(m_form1.get(), &FrmForm1::unloaded, this, [this] { end(0); });
    if (!m_form1->create(intro)) {
        // The user has been told what is wrong with the file; the run ends without it.
        m_startFailed = true;
        m_form1->close();
        end(1);
        return nullptr;
    }
    return m_form1.get();
}

Status GroceryProgram::openStore()
{
    if (m_store)
        return Status::success();
    Result<std::unique_ptr<GroceryStore>> opened = GroceryStore::open(m_databasePath);
    if (!opened)
        return opened.status();
    m_store = std::move(*opened);
    return Status::success();
}

void GroceryProgram::end(int exitCode)
{
    if (m_exitCode)
        return;
    // A failed start stays a failure however its window then goes.
    m_exitCode = m_startFailed ? 1 : exitCode;
    Q_EMIT ended(*m_exitCode);
}
