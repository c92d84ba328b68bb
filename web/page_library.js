// The program's calls to the page, handed to the script that owns the page
// (page-bridge.js gives it as the module's "page").
mergeInto(LibraryManager.library, {
    PageShowSurface: function () {
        Module['page']['showSurface']();
    },
    PageSetQuestionText: function (text) {
        Module['page']['setQuestionText'](UTF8ToString(text));
    },
    PageSetEquationText: function (text) {
        Module['page']['setEquationText'](UTF8ToString(text));
    },
    PageShowTexts: function () {
        Module['page']['showTexts']();
    },
    PageSetAskVisible: function (visible) {
        Module['page']['setAskVisible'](!!visible);
    },
    PageResizeSurface: function (width, height) {
        Module['page']['resizeSurface'](width, height);
    },
    PagePresent: function (pixels, width, height, x, y, w, h) {
        Module['page']['present'](HEAPU8.buffer, pixels, width, height, x, y, w, h);
    },
    PageKeepBlank: function (pixels, width, height) {
        Module['page']['keepBlank'](HEAPU8.buffer, pixels, width, height);
    },
    PageRestoreBlank: function (x, y, w, h) {
        Module['page']['restoreBlank'](x, y, w, h);
    },
    PageNameSurface: function (name, description) {
        Module['page']['nameSurface'](UTF8ToString(name), UTF8ToString(description));
    },
    PageDescribeAsk: function (description) {
        Module['page']['describeAsk'](UTF8ToString(description));
    },
    PageAnnounce: function (text) {
        Module['page']['announce'](UTF8ToString(text));
    },
});
