#pragma once

// The multi-columns of a text import as a data table takes them to make its item columns.

#include "model/MCFieldsDescription.h"

class CTxtImport;

// Every column of the import that has members, with its members' names and kinds in order; the import's column
// separator delimits the items.
SMCFieldsDescription DescribeMCFields(const CTxtImport& description);
