/*
 * Runs an ODBC catalog call and steps through its rows, copying each into the fields that
 * DoFieldExchange lists. OpenCatalogResult checks that the driver offers the function, makes a
 * statement, issues the call and loads the first row through MoveNext; later calls of MoveNext
 * load the rows after it. The statement may be used only while m_bEOF is false, and Close resets
 * both together. Failures are reported through the database object, and the driver's text stays in
 * m_strErrorText.
 */
#include "persist/BaseRecordset.h"

#include "base/MessageBoxes.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBDatabase.h"
#include "persist/DBMessageText.h"
#include "persist/DBModule.h"
#include "persist/DatabaseMode.h"
#include "platform/odbc/OdbcStatement.h"

#include <new>
#include <type_traits>

namespace {

// The catalog calls answer only success or failure; a failure is the driver's SQL_ERROR.
constexpr int kSqlError = -1;

const char kNoCurrentRecord[] = "No current record.";
const char kNotEnoughMemory[] = "Not enough memory for loading table data!";

std::string_view TextOf(const std::optional<std::string_view>& text) {
    return text.value_or(std::string_view());
}

// The message with its "%d" filled with the code and its "%s" places with the four texts; an absent text
// stands as the empty text.
std::string CatalogMessage(std::string_view format, int returnCode,
                           const std::array<std::optional<std::string_view>, 4>& texts) {
    std::string withCode(format);
    // The code is filled in before the texts, so a "%d" inside one of them cannot be taken for its
    // place.
    if (const std::size_t at = withCode.find("%d"); at != std::string::npos) {
        withCode.replace(at, 2, std::to_string(returnCode));
    }
    return FillMessage(withCode, {TextOf(texts[0]), TextOf(texts[1]), TextOf(texts[2]), TextOf(texts[3])});
}

// A field of a catalog row; an SQL NULL reads as the empty text or 0.
bool ReadField(OdbcStatement& statement, int column, std::string& text) {
    std::optional<std::string> value;
    const bool read = statement.getText(column, value);
    text = value.value_or(std::string());
    return read;
}

template <typename Number> bool ReadField(OdbcStatement& statement, int column, Number& number) {
    std::optional<std::int64_t> value;
    const bool read = statement.getLong(column, value);
    number = static_cast<Number>(value.value_or(0));
    return read;
}

} // namespace

CBaseRecordset::CBaseRecordset(CDBDatabase& database) : m_database(database) {}

CBaseRecordset::~CBaseRecordset() = default;

bool CBaseRecordset::OpenCatalog() {
    return true;
}

// Character 1 separates the fields, so the values "T" and 5 give "T", character 1 and "5". Past
// the last row each field shows the message and stands as a tab, and the answer is still true;
// false means only that CanAct refused.
bool CBaseRecordset::GetKeyText(std::string& strText) {
    if (!CanAct()) {
        return false;
    }
    strText.clear();
    bool bFirst = true;
    for (const FieldValue& field : DoFieldExchange()) {
        if (!bFirst) {
            strText += '\1';
        }
        bFirst = false;
        if (IsEOF()) {
            ShowErrorMessage(kNoCurrentRecord);
            strText += '\t';
            continue;
        }
        try {
            std::visit(
                [&strText](auto* value) {
                    if constexpr (std::is_same_v<decltype(value), std::string*>) {
                        strText += *value;
                    } else {
                        strText += std::to_string(*value);
                    }
                },
                field);
        } catch (const std::bad_alloc&) {
            ShowErrorMessage(kNotEnoughMemory);
            strText += '\t';
        }
    }
    return true;
}

bool CBaseRecordset::IsOpen() const {
    return m_pStatement != nullptr;
}

bool CBaseRecordset::IsEOF() const {
    return m_bEOF;
}

bool CBaseRecordset::MoveNext() {
    // Being at the end already is no failure, and this return also keeps a closed recordset from
    // fetching through a null statement.
    if (m_bEOF) {
        return true;
    }
    const OdbcFetch fetched = m_pStatement->fetch();
    if (fetched == OdbcFetch::Row && ReadFields()) {
        return true;
    }
    m_bEOF = true;
    if (fetched == OdbcFetch::Failed) {
        m_strErrorText = m_pStatement->lastError().text;
    }
    // Running out of rows is the one end that counts as success. A row whose fields could not be
    // read also ends the set, but answers false with the error text that ReadFields left.
    return fetched == OdbcFetch::NoMoreRows;
}

void CBaseRecordset::Close() {
    m_pStatement.reset();
    m_bEOF = true;
}

bool CBaseRecordset::CanAct() {
    return IsMainThread() && g_bDatabaseMode && !AnalysedDataUnavailable;
}

bool CBaseRecordset::OpenCatalogResult(const SCatalogOpen& how, const CatalogTexts& texts) {
    if (!CanAct()) {
        return false;
    }
    Close();
    m_strErrorText.clear();
    // No answer means the question itself failed; that is no reason to report the function as missing.
    const std::optional<bool> offered = m_database.GetConnection().supportsFunction(how.function);
    if (offered != true) {
        if (offered == false && how.notSupported != nullptr) {
            Report(FillMessage(how.notSupported, {TextOf(texts[2])}), {});
        }
        return false;
    }
    auto statement = std::make_unique<OdbcStatement>(m_database.GetConnection());
    if (!statement->isValid()) {
        if (how.allocFailed != nullptr) {
            Report(CatalogMessage(how.allocFailed, 0, texts), statement->lastError().text);
        }
        return false;
    }
    // The member takes the statement only once it is valid, so IsOpen stays false after a failed
    // allocation.
    m_pStatement = std::move(statement);
    if (!how.call(*m_pStatement, texts)) {
        // The driver's text must be copied before Close, which destroys the statement it is read
        // from.
        m_strErrorText = m_pStatement->lastError().text;
        Close();
        Report(CatalogMessage(how.callFailed, kSqlError, texts), m_strErrorText);
        if (how.reportCallFailureAsOpenFailure) {
            Report(CatalogMessage(how.openFailed, 0, texts), {});
        }
        return false;
    }
    // Close above has set the end flag, and MoveNext would return at once without fetching while
    // it is set. An empty result still opens: MoveNext then answers true and sets the flag again.
    m_bEOF = false;
    if (!MoveNext()) {
        Close();
        Report(CatalogMessage(how.openFailed, 0, texts), m_strErrorText);
        return false;
    }
    return true;
}

bool CBaseRecordset::ReadFields() {
    const std::vector<FieldValue> fields = DoFieldExchange();
    for (std::size_t index = 0; index < fields.size(); ++index) {
        // ODBC numbers columns from 1, so the field at index 0 reads column 1. DoFieldExchange
        // must therefore list the fields in the order of the result's columns.
        const int column = static_cast<int>(index) + 1;
        if (!std::visit([&](auto* field) { return ReadField(*m_pStatement, column, *field); }, fields[index])) {
            m_strErrorText = m_pStatement->lastError().text;
            return false;
        }
    }
    return true;
}

void CBaseRecordset::Report(const std::string& strMessage, const std::string& strDriverText) {
    m_database.ReportFailure(strMessage, {}, strDriverText);
}
