// The form library's side in the page. Every form is a window-like panel on the page's desktop,
// with its caption bar and close box; every control is one of the page's own elements, so that
// the keyboard, the focus and a screen reader treat them as they treat any page. What the user
// does goes into a queue that the program's message loop takes from (forms_web_next_event, which
// waits through Asyncify): every click handler, and every message box it waits on, runs on the
// program's own stack, never from inside a listener of the page.

var FormsWebLibrary = {
  $FormsWeb__deps: ['malloc'],
  $FormsWeb: {
    // What each handle stands for: {kind, element, form, focusTarget}; handle 0 is none.
    handles: [null],
    // What the user did and the program has not yet handled, oldest first.
    events: [],
    // Resumes the message loop when it waits for the next event.
    wakeUp: null,
    // The stacking order of the forms: each form brought to the front gets the next number.
    frontmost: 0,
    // How many message boxes were shown, which names the elements of each.
    boxes: 0,
    // The kinds of event, as the loop tells them apart.
    CLICK: 1,
    CLOSE_BOX: 2,
    TASK: 3,
    QUIT: 4,

    // The element the forms are placed on: the page's own, or one made for the purpose. Its
    // top left corner is the screen's origin.
    desktop: function() {
      var desktop = document.getElementById('forms-desktop');
      if (!desktop) {
        desktop = document.createElement('div');
        desktop.id = 'forms-desktop';
        document.body.appendChild(desktop);
      }
      desktop.classList.add('forms-desktop');
      return desktop;
    },

    add: function(entry) {
      FormsWeb.handles.push(entry);
      return FormsWeb.handles.length - 1;
    },

    post: function(kind, handle) {
      FormsWeb.events.push({kind: kind, handle: handle});
      var wakeUp = FormsWeb.wakeUp;
      FormsWeb.wakeUp = null;
      if (wakeUp)
        wakeUp();
    },

    // Takes the oldest event and tells its handle through out; 0 when there is none.
    take: function(out) {
      var event = FormsWeb.events.shift();
      if (!event)
        return 0;
      HEAP32[out >> 2] = event.handle;
      return event.kind;
    },

    // A text the page shows, from the program's UTF-8.
    text: function(pointer) {
      return UTF8ToString(pointer);
    },

    // A text for the program, as UTF-8 in memory that the program frees. A lone surrogate, which
    // UTF-8 cannot carry, becomes the replacement character.
    copy: function(text) {
      text = text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/g,
        function(match, before) { return (before || '') + '\uFFFD'; });
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      return pointer;
    },

    // The controls of a form that Tab stops at, in the order of declaration.
    tabStops: function(form) {
      return Array.prototype.filter.call(form.client.querySelectorAll('[data-tab-stop]'), function(element) {
        return element.getClientRects().length > 0 && !element.disabled;
      });
    },

    bringToFront: function(form) {
      form.element.style.zIndex = String(++FormsWeb.frontmost);
    },

    // Gives the keyboard focus to the control of the form that had it last, or to its first stop.
    activate: function(form) {
      FormsWeb.bringToFront(form);
      var target = form.lastFocused;
      if (!target || target.getClientRects().length == 0)
        target = FormsWeb.tabStops(form)[0];
      if (target)
        target.focus({preventScroll: true});
    },

    // Once a form is hidden, the frontmost form still shown takes the focus, as a desktop hands
    // it to the next window.
    activateFrontmost: function() {
      if (document.activeElement && document.activeElement !== document.body)
        return;
      var shown = FormsWeb.handles.filter(function(entry) {
        return entry && entry.kind == 'form' && !entry.element.hidden;
      });
      shown.sort(function(a, b) { return Number(b.element.style.zIndex) - Number(a.element.style.zIndex); });
      if (shown.length)
        FormsWeb.activate(shown[0]);
    },

    // Tab and Shift+Tab go round the stops of one form, as in a window of its own.
    keepTabInForm: function(form, event) {
      if (event.key != 'Tab' || event.altKey || event.ctrlKey || event.metaKey)
        return;
      var stops = FormsWeb.tabStops(form);
      if (!stops.length)
        return;
      var at = stops.indexOf(document.activeElement);
      var next = event.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1) : (at + 1) % stops.length;
      event.preventDefault();
      stops[next].focus();
    },

    // A caption bar with its text, which names the dialog it belongs to by the id given.
    captionBar: function(id, text) {
      var bar = document.createElement('div');
      bar.className = 'forms-caption';
      var title = document.createElement('span');
      title.id = id;
      title.textContent = text;
      bar.appendChild(title);
      return bar;
    },

    // Draws the box of a message and waits until it is answered; resolves when it is gone.
    showBox: function(kind, caption, text) {
      return new Promise(function(resolve) {
        var box = document.createElement('dialog');
        var id = 'forms-message' + (++FormsWeb.boxes);
        box.className = 'forms-message-box';
        box.setAttribute('role', 'alertdialog');
        box.setAttribute('aria-labelledby', id + '-caption');
        box.setAttribute('aria-describedby', id + '-text');
        var bar = FormsWeb.captionBar(id + '-caption', caption);
        var body = document.createElement('div');
        body.className = 'forms-message-body';
        if (kind != 0) {
          var sign = document.createElement('span');
          sign.className = kind == 1 ? 'forms-sign-information' : 'forms-sign-error';
          sign.setAttribute('aria-hidden', 'true');
          sign.textContent = kind == 1 ? 'i' : '\u00D7';
          body.appendChild(sign);
        }
        var message = document.createElement('p');
        message.id = id + '-text';
        message.textContent = text;
        body.appendChild(message);
        var ok = document.createElement('button');
        ok.type = 'button';
        ok.className = 'forms-button';
        ok.textContent = 'OK';
        ok.addEventListener('click', function() { box.close(); });
        var buttons = document.createElement('div');
        buttons.className = 'forms-message-buttons';
        buttons.appendChild(ok);
        box.append(bar, body, buttons);
        var before = document.activeElement;
        // Escape closes the box too, as it answers a message box with one button.
        box.addEventListener('close', function() {
          box.remove();
          if (before && before.isConnected && before.getClientRects().length)
            before.focus({preventScroll: true});
          else
            FormsWeb.activateFrontmost();
          resolve();
        });
        FormsWeb.desktop().appendChild(box);
        box.showModal();
        ok.focus();
      });
    },
  },

  forms_web_create_form__deps: ['$FormsWeb'],
  forms_web_create_form: function(caption, left, top, outerWidth, outerHeight, clientWidth, clientHeight, fontHeight) {
    var element = document.createElement('section');
    var handle = FormsWeb.handles.length;
    var captionId = 'forms-form' + handle + '-caption';
    element.className = 'forms-form';
    element.hidden = true;
    element.setAttribute('role', 'dialog');
    element.setAttribute('aria-labelledby', captionId);
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = outerWidth + 'px';
    element.style.height = outerHeight + 'px';
    var bar = FormsWeb.captionBar(captionId, FormsWeb.text(caption));
    var title = bar.firstChild;
    var closeBox = document.createElement('button');
    closeBox.type = 'button';
    closeBox.className = 'forms-close-box';
    closeBox.tabIndex = -1; // the close box is the frame's, not a stop of the form's tab order
    closeBox.setAttribute('aria-label', 'Close');
    closeBox.addEventListener('click', function() { FormsWeb.post(FormsWeb.CLOSE_BOX, handle); });
    bar.appendChild(closeBox);
    var client = document.createElement('div');
    client.className = 'forms-client';
    client.style.width = clientWidth + 'px';
    client.style.height = clientHeight + 'px';
    client.style.fontSize = fontHeight + 'px';
    element.append(bar, client);
    var form = {kind: 'form', element: element, client: client, caption: title, lastFocused: null, counts: {}};
    element.addEventListener('mousedown', function() { FormsWeb.bringToFront(form); });
    element.addEventListener('focusin', function(event) {
      if (client.contains(event.target))
        form.lastFocused = event.target;
      FormsWeb.bringToFront(form);
    });
    element.addEventListener('keydown', function(event) { FormsWeb.keepTabInForm(form, event); });
    var desktop = FormsWeb.desktop();
    desktop.appendChild(element);
    // The desktop grows to hold every form where it was placed.
    desktop.style.minWidth = Math.max(parseInt(desktop.style.minWidth || '0', 10), left + outerWidth) + 'px';
    desktop.style.minHeight = Math.max(parseInt(desktop.style.minHeight || '0', 10), top + outerHeight) + 'px';
    return FormsWeb.add(form);
  },

  forms_web_create_control__deps: ['$FormsWeb'],
  forms_web_create_control: function(formHandle, kind, caption, left, top, width, height, fontHeight) {
    var form = FormsWeb.handles[formHandle];
    var handle = FormsWeb.handles.length;
    var text = FormsWeb.text(caption);
    var element, target = null;
    // A control with no caption is named by its kind and its place among its form's controls of
    // that kind: Edit1, Edit2, and so on.
    function ordinalName(name) {
      form.counts[name] = (form.counts[name] || 0) + 1;
      return name + form.counts[name];
    }
    function postClick() { FormsWeb.post(FormsWeb.CLICK, handle); }
    switch (kind) {
    case 0: // a push button
      element = target = document.createElement('button');
      element.type = 'button';
      element.className = 'forms-button';
      element.textContent = text;
      element.addEventListener('click', postClick);
      break;
    case 1: // a single-line edit field
      element = target = document.createElement('input');
      element.type = 'text';
      element.className = 'forms-edit';
      element.autocomplete = 'off';
      element.spellcheck = false;
      element.setAttribute('aria-label', ordinalName('Edit'));
      element.addEventListener('click', postClick);
      break;
    case 2: // a static text, as wide as its text when that is wider
      element = document.createElement('span');
      element.className = 'forms-label';
      element.textContent = text;
      break;
    case 3: // a lowered frame
      element = document.createElement('div');
      element.className = 'forms-bevel';
      element.setAttribute('aria-hidden', 'true');
      break;
    case 4: // an empty picture area
      element = document.createElement('div');
      element.className = 'forms-image';
      element.setAttribute('role', 'img');
      element.setAttribute('aria-label', ordinalName('Image'));
      break;
    case 5: // a titled group, a stop of the tab order of its own
      element = target = document.createElement('fieldset');
      element.className = 'forms-group';
      element.tabIndex = 0;
      var legend = document.createElement('legend');
      legend.textContent = text;
      element.appendChild(legend);
      break;
    case 6: // a radio button; those of one form exclude each other, and each is a tab stop
      element = document.createElement('label');
      element.className = 'forms-radio';
      target = document.createElement('input');
      target.type = 'radio';
      target.className = 'forms-radio-input';
      var name = document.createElement('span');
      name.textContent = text;
      element.append(target, name);
      target.addEventListener('click', function() {
        form.client.querySelectorAll('.forms-radio-input').forEach(function(other) {
          if (other !== target)
            other.checked = false;
        });
        postClick();
      });
      break;
    }
    element.classList.add('forms-control');
    if (target)
      target.setAttribute('data-tab-stop', '');
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style[kind == 2 ? 'minWidth' : 'width'] = width + 'px';
    element.style.height = height + 'px';
    if (fontHeight > 0)
      element.style.fontSize = fontHeight + 'px';
    form.client.appendChild(element);
    return FormsWeb.add({kind: 'control', element: element, form: form, focusTarget: target || element});
  },

  forms_web_destroy__deps: ['$FormsWeb'],
  forms_web_destroy: function(handle) {
    var entry = FormsWeb.handles[handle];
    if (!entry)
      return;
    entry.element.remove();
    FormsWeb.handles[handle] = null;
  },

  forms_web_set_visible__deps: ['$FormsWeb'],
  forms_web_set_visible: function(handle, visible) {
    var entry = FormsWeb.handles[handle];
    entry.element.hidden = !visible;
    if (entry.kind == 'form' && visible)
      FormsWeb.activate(entry);
    if (!visible)
      FormsWeb.activateFrontmost();
  },

  forms_web_visible__deps: ['$FormsWeb'],
  forms_web_visible: function(handle) {
    return FormsWeb.handles[handle].element.hidden ? 0 : 1;
  },

  forms_web_caption__deps: ['$FormsWeb'],
  forms_web_caption: function(handle) {
    return FormsWeb.copy(FormsWeb.handles[handle].caption.textContent);
  },

  forms_web_set_focus__deps: ['$FormsWeb'],
  forms_web_set_focus: function(handle) {
    var entry = FormsWeb.handles[handle];
    entry.form.lastFocused = entry.focusTarget;
    FormsWeb.bringToFront(entry.form);
    entry.focusTarget.focus({preventScroll: true});
  },

  // Whether the control has its form's focus: the one it has, or gets back when it is in front.
  forms_web_focused__deps: ['$FormsWeb'],
  forms_web_focused: function(handle) {
    var entry = FormsWeb.handles[handle];
    return entry.form.lastFocused === entry.focusTarget ? 1 : 0;
  },

  forms_web_text__deps: ['$FormsWeb'],
  forms_web_text: function(handle) {
    return FormsWeb.copy(FormsWeb.handles[handle].element.value);
  },

  forms_web_set_text__deps: ['$FormsWeb'],
  forms_web_set_text: function(handle, text) {
    FormsWeb.handles[handle].element.value = FormsWeb.text(text);
  },

  forms_web_checked__deps: ['$FormsWeb'],
  forms_web_checked: function(handle) {
    return FormsWeb.handles[handle].focusTarget.checked ? 1 : 0;
  },

  // Waits for the next thing the user did; returns its kind and tells its handle through out.
  forms_web_next_event__deps: ['$FormsWeb'],
  forms_web_next_event: function(out) {
    return Asyncify.handleSleep(function(wakeUp) {
      function answer() { wakeUp(FormsWeb.take(out)); }
      if (FormsWeb.events.length) {
        answer();
        return;
      }
      // The page learns that the program has done all it was asked and waits for the user.
      FormsWeb.desktop().dispatchEvent(new CustomEvent('forms-idle'));
      FormsWeb.wakeUp = answer;
    });
  },

  // The next event if there is one, without waiting; 0 when there is none.
  forms_web_take_event__deps: ['$FormsWeb'],
  forms_web_take_event: function(out) {
    return FormsWeb.take(out);
  },

  forms_web_post__deps: ['$FormsWeb'],
  forms_web_post: function(kind, handle) {
    FormsWeb.post(kind, handle);
  },

  // Shows a message box, plain (0), with the information sign (1) or the error sign (2), and
  // returns once it has been answered.
  forms_web_message_box__deps: ['$FormsWeb'],
  forms_web_message_box: function(kind, caption, text) {
    var captionText = FormsWeb.text(caption), messageText = FormsWeb.text(text);
    return Asyncify.handleAsync(function() { return FormsWeb.showBox(kind, captionText, messageText); });
  },

  // Ends the message loop with code unless the timer is cancelled first.
  forms_web_end_loop_after__deps: ['$FormsWeb'],
  forms_web_end_loop_after: function(milliseconds, code) {
    return setTimeout(function() { FormsWeb.post(FormsWeb.QUIT, code); }, milliseconds);
  },

  forms_web_cancel_timer: function(timer) {
    clearTimeout(timer);
  },

  // Starts the queue afresh when an application ends: what was left is for no one.
  forms_web_forget_events__deps: ['$FormsWeb'],
  forms_web_forget_events: function() {
    FormsWeb.events.length = 0;
    FormsWeb.wakeUp = null;
  },
};

mergeInto(LibraryManager.library, FormsWebLibrary);
