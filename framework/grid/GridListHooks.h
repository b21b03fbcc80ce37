#pragma once

#include <QString>
#include <functional>

namespace fw::db {
class Dataset;
}

namespace fw::grid {

// The list the user asks for: its number, name and two options, as the asking hook leaves them.
struct TListRequest {
    int number = 0;
    QString name;
    bool firstOption = false;
    bool secondOption = false;
};

// Asks the user for the list to create from the dataset's records; false cancels.
using AskListHook = std::function<bool(fw::db::Dataset& dataset, TListRequest& request)>;
// Creates the list, reading each record's code from the named field.
using GenerateListHook = std::function<void(const TListRequest& request, fw::db::Dataset& dataset,
                                            const QString& fieldName)>;

// The application installs the list generators of every grid here; until it does, the grids'
// list commands stay disabled.
struct TListHooks {
    AskListHook AskArticleListHook;
    AskListHook AskCustomerListHook;
    GenerateListHook GenerateArticleListHook;
    GenerateListHook GenerateCustomerListHook;
};

TListHooks& ListHooks();

}  // namespace fw::grid
