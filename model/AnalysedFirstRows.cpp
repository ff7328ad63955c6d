#include "model/AnalysedFirstRows.h"

#include "model/AnalysedQuery.h"
#include "persist/DBDataMiningDatabase.h"
#include "platform/odbc/OdbcStatement.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace {

// Enough connections to keep a server or the processors busy, few enough not to crowd a server.
constexpr unsigned kSideConnectionsMax = 7;

} // namespace

SAnalysedFirstRow ReadFirstRow(CAnalysedQuery& query, const SAnalysedStatement& analysed) {
    SAnalysedFirstRow row;
    row.bRead = query.Execute(analysed.strSQL, analysed.fieldKinds) && query.Fetch();
    if (row.bRead) {
        for (std::size_t i = 0; i < analysed.fieldKinds.size(); ++i) {
            row.fields.push_back(query.Field(static_cast<int>(i)));
        }
    }
    row.strError = query.GetErrorText();
    return row;
}

std::vector<SAnalysedFirstRow> ReadFirstRows(const std::vector<SAnalysedStatement>& statements, bool bSideBySide) {
    std::vector<SAnalysedFirstRow> rows(statements.size());
    CDBDataMiningDatabase& database = GetDataMiningDatabase();
    OdbcStatement* pShared = database.GetRecordset(false);
    if (pShared == nullptr) {
        for (SAnalysedFirstRow& row : rows) {
            row.strError = "The analysed data are not connected.";
        }
        return rows;
    }
    // The connections are opened here, one after another, before any thread starts: a thread only reads.
    const unsigned nProcessors = std::max(std::thread::hardware_concurrency(), 1U);
    const std::size_t nSides =
        bSideBySide ? std::min<std::size_t>({statements.empty() ? 0 : statements.size() - 1, nProcessors - 1,
                                             kSideConnectionsMax})
                    : 0;
    std::vector<std::unique_ptr<SAnalysedSideConnection>> sides;
    while (sides.size() < nSides) {
        std::unique_ptr<SAnalysedSideConnection> pSide = database.OpenSideConnection();
        if (pSide == nullptr) {
            break;
        }
        sides.push_back(std::move(pSide));
    }
    std::atomic<std::size_t> next{0};
    // Whether a statement was taken beside the shared statement: written by the thread that took it, looked at
    // once all threads are joined.
    std::vector<char> readBeside(statements.size(), 0);
    const auto readShare = [&statements, &rows, &next, &readBeside](OdbcStatement& statement, bool bBeside) {
        for (std::size_t i = next++; i < statements.size(); i = next++) {
            readBeside[i] = bBeside ? 1 : 0;
            CAnalysedQuery query(statement);
            rows[i] = ReadFirstRow(query, statements[i]);
        }
    };
    // Memory that runs out in a thread of its own would end the program there: the thread stops, and the statement
    // it had taken, left unread, is read again on the shared statement below, where running out is the caller's.
    const auto readBesideShare = [&readShare](OdbcStatement& statement) {
        try {
            readShare(statement, true);
        } catch (const std::bad_alloc&) {
        }
    };
    {
        std::vector<std::jthread> threads;
        for (const std::unique_ptr<SAnalysedSideConnection>& pSide : sides) {
            // A thread that cannot be started (its stack does not fit under an address-space limit) leaves its
            // share to the others.
            try {
                threads.emplace_back(readBesideShare, std::ref(*pSide->pStatement));
            } catch (const std::system_error&) {
                break;
            }
        }
        readShare(*pShared, false);
    }
    // A statement that failed beside the shared one is read again on it: what a side connection alone refuses
    // (a lock it waited for too long, a server's limit of connections) must not fail the statement.
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (!rows[i].bRead && readBeside[i] != 0) {
            CAnalysedQuery query(*pShared);
            rows[i] = ReadFirstRow(query, statements[i]);
        }
    }
    return rows;
}
