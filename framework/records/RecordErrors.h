#pragma once

#include "framework/util/Errors.h"

namespace fw::records {

// Errors of the record objects themselves, as opposed to those of the database: a property
// name that the class does not declare, a value its type cannot take, key values that do not
// fit the keys.
class ECustomError : public fw::Error {
public:
    using Error::Error;
};

// A value that does not fit the property it is given to.
class ECheckError : public ECustomError {
public:
    using ECustomError::ECustomError;
};

// Arguments of an operation that do not fit the object, such as more key values than keys.
class EParamError : public ECustomError {
public:
    using ECustomError::ECustomError;
};

}  // namespace fw::records
