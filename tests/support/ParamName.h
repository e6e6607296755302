#pragma once
// Names parameterised cases after their parameter as PrintTo prints it, so that the list of
// tests and a failure say which case it is instead of showing the bytes of a struct. A test
// name may hold only letters, digits and '_': every run of other characters becomes one '_'.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace ParamName {

inline std::string Sanitised(const std::string& text) {
    std::string name;
    for (const char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? std::string("empty") : name;
}

struct Printed {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return Sanitised(::testing::PrintToString(info.param));
    }
};

}  // namespace ParamName
