// The README and the sources below a program's run panel cost a long layout, which would hold
// the page's thread while its program starts. So they are held back until the program is ready
// (a windowed one's first form drawn), or cannot be started.
var afterRun = {
    holdBackTheRest() {
        document.body.classList.add('program-starting');
    },

    holdingBack() {
        return document.body.classList.contains('program-starting');
    },

    // After the frame that shows the program ready, so that it is not held up by the layout;
    // fill(), if given, fills what is held back first.
    showTheRest(fill = () => {}) {
        if (!this.holdingBack())
            return;
        requestAnimationFrame(() => setTimeout(() => {
            fill();
            document.body.classList.remove('program-starting');
        }));
    },
};
