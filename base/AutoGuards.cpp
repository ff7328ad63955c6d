/*
 * Scope guards that change a caller's flag or counter through a pointer, so the variable must
 * outlive the guard.
 */
#include "base/AutoGuards.h"

CAutoOnOff::CAutoOnOff(bool *pFlag) : m_pFlag(pFlag) {
    if (m_pFlag) {
        m_bWasSet = *m_pFlag;
        *m_pFlag = true;
    }
}

CAutoOnOff::~CAutoOnOff() {
    if (m_pFlag && !m_bWasSet)
        *m_pFlag = false;
}

CAutoOffOn::CAutoOffOn(bool *pFlag) : m_pFlag(pFlag) {
    if (m_pFlag) {
        m_bWasSet = *m_pFlag;
        *m_pFlag = false;
    }
}

CAutoOffOn::~CAutoOffOn() {
    if (m_pFlag && m_bWasSet)
        *m_pFlag = true;
}

CAutoIncDec::CAutoIncDec(int *pCounter) : m_pCounter(pCounter) {
    if (m_pCounter)
        ++*m_pCounter;
}

CAutoIncDec::~CAutoIncDec() {
    // Without the test, a counter reset to 0 inside the scope would end at -1.
    if (m_pCounter && *m_pCounter > 0)
        --*m_pCounter;
}
