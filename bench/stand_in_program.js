// A stand-in for the program, for the bench's reference page: it makes the
// page's own calls of each step in the order the program makes them, with
// fixed texts, and draws nothing. What the page's handlers then take is the
// browser's own work for the step (the texts, the focus moving, the button
// hidden or shown), which no program can spare.
'use strict';

function createNubirao(options) {
    const page = options.page;
    let question = 0;
    let presses = 0;
    return Promise.resolve({
        _Form1Load() {},
        _Picture1Prepare() {},
        _Picture1Scale() {},
        _Command1Click() {
            presses = 0;
            ++question;
            page.showSurface();
            page.setEquationText('y= 3x -5');
            page.setQuestionText(`第${question}問`);
            page.showTexts();
            page.nameSurface(`第${question}問、y= 3x -5 のグラフ`, '格子点を3つ押してください');
            page.setAskVisible(false);
        },
        // The bench's presses of a question, in order: one off the line,
        // then three on it (the third solves), then one after solving.
        _Picture1MouseDown() {
            ++presses;
            if (presses === 2 || presses === 3) {
                page.announce(`${presses - 1}つめの点`);
            } else if (presses >= 4) {
                if (presses === 4) {
                    page.describeAsk('正解です。次の問題を出します');
                }
                page.setAskVisible(true);
            }
        },
    });
}
