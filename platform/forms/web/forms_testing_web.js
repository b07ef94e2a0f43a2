// For tests only: what the page shows of the forms, read from its elements, and the user's
// clicks, made as the browser makes them. Places are CSS pixels from the desktop's corner, the
// screen's origin.

var FormsTestingLibrary = {
  $FormsTesting__deps: ['$FormsWeb'],
  $FormsTesting: {
    element: function(handle) {
      return FormsWeb.handles[handle].element;
    },

    // Writes left, top, width and height of an element's box, from origin's corner, to out. The
    // form of a hidden element is laid out for the time, unseen, as a toolkit lays out a hidden
    // window.
    writeRect: function(element, origin, out) {
      var form = element.closest('.forms-form');
      var hidden = form && form.hidden;
      if (hidden) {
        form.style.visibility = 'hidden';
        form.hidden = false;
      }
      var box = element.getBoundingClientRect();
      var corner = origin.getBoundingClientRect();
      if (hidden) {
        form.hidden = true;
        form.style.visibility = '';
      }
      var values = [box.left - corner.left, box.top - corner.top, box.width, box.height];
      for (var i = 0; i < 4; ++i)
        HEAP32[(out >> 2) + i] = Math.round(values[i]);
    },
  },

  forms_testing_outer_rect__deps: ['$FormsTesting'],
  forms_testing_outer_rect: function(handle, out) {
    FormsTesting.writeRect(FormsTesting.element(handle), FormsWeb.desktop(), out);
  },

  forms_testing_client_rect__deps: ['$FormsTesting'],
  forms_testing_client_rect: function(handle, out) {
    FormsTesting.writeRect(FormsWeb.handles[handle].client, FormsWeb.desktop(), out);
  },

  forms_testing_control_rect__deps: ['$FormsTesting'],
  forms_testing_control_rect: function(handle, out) {
    var entry = FormsWeb.handles[handle];
    FormsTesting.writeRect(entry.element, entry.form.client, out);
  },

  // The font size of a form's client area or of a control, in whole CSS pixels.
  forms_testing_font_height__deps: ['$FormsTesting'],
  forms_testing_font_height: function(handle) {
    var entry = FormsWeb.handles[handle];
    return Math.round(parseFloat(getComputedStyle(entry.client || entry.element).fontSize));
  },

  forms_testing_shown_text__deps: ['$FormsTesting'],
  forms_testing_shown_text: function(handle) {
    var entry = FormsWeb.handles[handle];
    var element = entry.element;
    var shown = element.tagName == 'INPUT' ? element.value
      : element.tagName == 'FIELDSET' ? element.querySelector('legend').textContent : element.textContent;
    return FormsWeb.copy(shown);
  },

  // The handle of the control that Tab goes to from the one given, as the form's keyboard
  // handler moves the focus; 0 when it goes to an element that is no control.
  forms_testing_next_tab_stop__deps: ['$FormsTesting'],
  forms_testing_next_tab_stop: function(handle) {
    var entry = FormsWeb.handles[handle];
    entry.focusTarget.focus();
    entry.form.element.dispatchEvent(new KeyboardEvent('keydown', {key: 'Tab', bubbles: true, cancelable: true}));
    var focused = document.activeElement;
    return FormsWeb.handles.findIndex(function(other) { return other && other.focusTarget === focused; });
  },

  // Presses and lets go of the mouse at a spot of the control (its middle when x is negative),
  // and clicks it there, as the browser tells a page of a click; false when it is not on screen.
  forms_testing_click__deps: ['$FormsTesting'],
  forms_testing_click: function(handle, x, y) {
    var entry = FormsWeb.handles[handle];
    var target = entry.kind == 'control' && entry.focusTarget.type == 'radio' ? entry.focusTarget : entry.element;
    if (target.getClientRects().length == 0)
      return 0;
    var box = entry.element.getBoundingClientRect();
    var spot = x < 0 ? {clientX: box.left + box.width / 2, clientY: box.top + box.height / 2}
      : {clientX: box.left + x, clientY: box.top + y};
    var options = Object.assign({bubbles: true, cancelable: true, view: window, button: 0}, spot);
    target.dispatchEvent(new MouseEvent('mousedown', options));
    if (entry.focusTarget.tabIndex >= 0)
      entry.focusTarget.focus();
    target.dispatchEvent(new MouseEvent('mouseup', options));
    target.dispatchEvent(new MouseEvent('click', options));
    return 1;
  },

  forms_testing_press_close_box__deps: ['$FormsTesting'],
  forms_testing_press_close_box: function(handle) {
    FormsTesting.element(handle).querySelector('.forms-close-box').click();
  },
};

mergeInto(LibraryManager.library, FormsTestingLibrary);
