#pragma once

#include <stdexcept>

// The one error the engine raises: a calculation that cannot give a finite
// result. Its message is shown to the user as an alert.
class EEngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
