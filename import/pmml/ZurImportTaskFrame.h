#pragma once

// The frame that every task reader of the PMML import shares: it finds the task model, makes the task inside
// the creation bracket, hands it to the import frame through the task slot, reads the values every model carries
// and runs the reader's own sections; the task is marked valid only when everything was read.

#include <functional>
#include <string>

class COVDataTable;
class COVTask;
class COVTaskGroup;
class CXMLSimpleParser;
class CXMLUzel;
class CZurImport;

struct STaskReaderFrame {
    // The model element's local name, the area of the frame's texts and the reader's time-log scope.
    const char* modelName;
    const char* area;
    const char* timeLogName;
    // A new task of the reader's procedure, not stored.
    COVTask* (*newTask)(const std::string& strName, COVTaskGroup* pGroup, COVDataTable* pDataTable);
    // The reader's own values of the container extension, read before the common ones; null for none. False
    // when one is refused, the error recorded.
    bool (*readExtension)(CZurImport& importer, COVTask& task, const CXMLUzel& extension);
};

using TaskSections = std::function<bool(COVTask& task, const CXMLUzel& taskSetting)>;

bool RunTaskReaderFrame(CZurImport& importer, const STaskReaderFrame& frame, const CXMLSimpleParser& parser,
                        bool bRequired, COVDataTable* pDataTable, COVTask*& pTask, const TaskSections& sections);
