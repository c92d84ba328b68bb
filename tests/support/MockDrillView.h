/*
 * Stands in for a DrillView with GoogleMock methods that draw and show nothing, so a test can
 * state which calls it expects, with which arguments and, inside a sequence, in what order.
 */
#pragma once

#include "DrillView.h"

#include <gmock/gmock.h>

class MockDrillView : public DrillView {
public:
    MOCK_METHOD(void, ShowSurface, (), (override));
    MOCK_METHOD(void, ClearSurface, (), (override));
    MOCK_METHOD(void, DrawGrid, (), (override));
    MOCK_METHOD(void, DrawMark, (int x, int y), (override));
    MOCK_METHOD(void, DrawAnswer, (int a, int b), (override));
    MOCK_METHOD(void, SetQuestionText, (const std::string& text), (override));
    MOCK_METHOD(void, SetEquationText, (const std::string& text), (override));
    MOCK_METHOD(void, ShowTexts, (), (override));
    MOCK_METHOD(void, SetAskVisible, (bool visible), (override));
};
