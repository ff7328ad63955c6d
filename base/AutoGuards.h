#pragma once

// Guards that hold a flag or a counter for the length of a scope, however the scope ends. A
// guard over a null pointer does nothing at its end.

// Sets the flag; at the end clears it only when it was clear before, so nested guards over one
// flag keep it set until the outermost one ends.
class CAutoOnOff {
public:
    explicit CAutoOnOff(bool *pFlag);
    CAutoOnOff(const CAutoOnOff &) = delete;
    CAutoOnOff &operator=(const CAutoOnOff &) = delete;
    virtual ~CAutoOnOff();

private:
    bool *m_pFlag;
    bool m_bWasSet = false;
};

// Clears the flag; at the end sets it again only when it was set before.
class CAutoOffOn {
public:
    explicit CAutoOffOn(bool *pFlag);
    CAutoOffOn(const CAutoOffOn &) = delete;
    CAutoOffOn &operator=(const CAutoOffOn &) = delete;
    virtual ~CAutoOffOn();

private:
    bool *m_pFlag;
    bool m_bWasSet = false;
};

// Raises the counter; at the end lowers it again unless something has reset it to 0 meanwhile.
class CAutoIncDec {
public:
    explicit CAutoIncDec(int *pCounter);
    CAutoIncDec(const CAutoIncDec &) = delete;
    CAutoIncDec &operator=(const CAutoIncDec &) = delete;
    virtual ~CAutoIncDec();

private:
    int *m_pCounter;
};
