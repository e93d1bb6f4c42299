// Browser side of the page framework: binds the events the page's handlers
// listen to, posts every control's value with each event (one request at a
// time, queued), and applies the replies: patched controls, alerts in order,
// start-up scripts, new windows, downloads, redirects.
(function () {
  'use strict';

  var init = null;
  var queue = [];
  var busy = false;
  var leaving = false;
  var posted = {};   // edit name -> value sent with the request in flight
  var timers = {};   // name -> {interval, enabled, handle, queued}

  function byId(id) { return document.getElementById(id); }
  function has(el, cls) { return el.classList.contains(cls); }
  function boxInput(el) { return el.querySelector('input'); }
  function groupOf(input) { var n = input.name; var at = n.indexOf('@'); return at < 0 ? n : n.substring(0, at); }

  // Every control's value, as the server applies them.
  function collect() {
    var out = [];
    var i, el, list;
    list = document.querySelectorAll('.o-edit, .o-memo');
    for (i = 0; i < list.length; i++) { el = list[i]; out.push([el.id, el.value]); }
    list = document.querySelectorAll('.o-combo');
    for (i = 0; i < list.length; i++) { el = list[i]; out.push([el.id, String(el.selectedIndex)]); }
    list = document.querySelectorAll('.o-check');
    for (i = 0; i < list.length; i++) { el = list[i]; out.push([el.id, boxInput(el).checked ? '1' : '0']); }
    list = document.querySelectorAll('.o-tabs');
    for (i = 0; i < list.length; i++) { el = list[i]; out.push([el.id, el.getAttribute('data-active') || '0']); }
    var seen = {};
    list = document.querySelectorAll('.o-radio input');
    for (i = 0; i < list.length; i++) {
      el = list[i];
      var g = groupOf(el);
      if (el.checked && !seen[g]) { seen[g] = true; out.push(['rg:' + g, el.value]); }
    }
    return out;
  }

  function header(ctl, evt) {
    return [['_page', String(init.page)], ['_seq', String(init.seq)], ['_evt', evt], ['_ctl', ctl]];
  }

  function fire(ctl, evt, params) {
    if (leaving) return;
    if (evt === 'asynctimer') {
      var t = timers[ctl];
      if (t && t.queued) return;  // one pending tick per timer is enough
      if (t) t.queued = true;
    }
    queue.push({ ctl: ctl, evt: evt, params: params || [] });
    next();
  }

  function next() {
    if (busy || leaving || queue.length === 0) return;
    var item = queue.shift();
    if (item.evt === 'click' || item.evt === 'change') { submitFull(item); return; }
    sendAsync(item);
  }

  // A click script may clear GActivateLock (after ReleaseLock()) when its
  // submit answers with a download: the page then stays and stays usable.
  function submitFull(item) {
    leaving = window.GActivateLock !== false;
    window.GActivateLock = true;
    var form = byId('_of');
    var old = form.querySelectorAll('input[type=hidden]');
    for (var i = 0; i < old.length; i++) form.removeChild(old[i]);
    var fields = collect().concat(header(item.ctl, item.evt));
    // A file past the server's limit would get a bare error page: its name goes
    // instead, and the page answers with its own message.
    var big = [];
    var inputs = document.querySelectorAll('input[type=file]');
    for (var f = 0; f < inputs.length; f++) {
      var file = inputs[f].files && inputs[f].files[0];
      if (!file || inputs[f].disabled || !(file.size > init.uploadLimit)) continue;
      fields.push(['_big:' + inputs[f].name, file.name]);
      inputs[f].disabled = true;
      big.push(inputs[f]);
    }
    for (var k = 0; k < fields.length; k++) {
      var h = document.createElement('input');
      h.type = 'hidden';
      h.name = fields[k][0];
      h.value = fields[k][1];
      form.appendChild(h);
    }
    form.submit();
    for (var b = 0; b < big.length; b++) big[b].disabled = false;  // the form's entries are taken already
  }

  function sendAsync(item) {
    busy = true;
    var values = collect();
    var body = new URLSearchParams();
    posted = {};
    for (var i = 0; i < values.length; i++) {
      body.append(values[i][0], values[i][1]);
      posted[values[i][0]] = values[i][1];
    }
    var head = header(item.ctl, item.evt);
    for (i = 0; i < head.length; i++) body.append(head[i][0], head[i][1]);
    for (i = 0; i < item.params.length; i++) body.append('p:' + item.params[i][0], item.params[i][1]);
    if (item.evt === 'asynctimer' && timers[item.ctl]) timers[item.ctl].queued = false;
    fetch(init.base + 'event', {
      method: 'POST',
      headers: { 'X-Orvix-Async': '1', 'Content-Type': 'application/x-www-form-urlencoded' },
      body: body.toString(),
      credentials: 'same-origin'
    }).then(function (r) {
      if (!r.ok) throw new Error('The server could not handle this request (HTTP ' + r.status + '). ' +
                                 'Please try again, or reload the page.');
      return r.json();
    }).then(function (reply) { applyReply(reply); })
      .catch(function (e) {
        // The page stays as it was; the user must know the change did not reach the server.
        if (leaving) return;
        var text = e && /^The server could not/.test(e.message) ? e.message
          : 'The connection to the server was lost. Please check the connection and try again.';
        window.alert(text);
      })
      .then(function () { busy = false; next(); });
  }

  function showAlerts(list) { for (var i = 0; list && i < list.length; i++) window.alert(list[i]); }
  function runScripts(list) {
    for (var i = 0; list && i < list.length; i++) {
      try { (new Function(list[i]))(); } catch (e) { if (window.console) console.error(e); }
    }
  }
  function showBlockedLink(url) {
    var box = document.getElementById('o-blocked');
    if (!box) {
      box = document.createElement('div');
      box.id = 'o-blocked';
      box.style.cssText = 'position:fixed;top:8px;right:8px;z-index:10000;padding:6px 10px;background:#fff;' +
        'border:1px solid #AE1322;font:10pt Arial,sans-serif;';
      document.body.appendChild(box);
    }
    box.textContent = 'The browser blocked the new window. ';
    var link = document.createElement('a');
    link.href = url;
    link.target = '_blank';
    link.rel = 'noopener';
    link.textContent = 'Open the document';
    box.appendChild(link);
  }

  function openWindows(list) {
    for (var i = 0; list && i < list.length; i++) window.open(list[i].url, list[i].name, list[i].features);
  }

  function applyReply(r) {
    if (!r || typeof r !== 'object') return;
    var controls = r.controls || {};
    for (var name in controls) if (Object.prototype.hasOwnProperty.call(controls, name)) patch(name, controls[name]);
    showAlerts(r.alerts);
    runScripts(r.scripts);
    openWindows(r.windows);
    if (r.download) {
      if (r.attachment) {
        var a = document.createElement('a');
        a.href = r.download;
        a.download = '';
        document.body.appendChild(a);
        a.click();
        document.body.removeChild(a);
      } else {
        window.open(r.download, '_blank');
      }
    }
    if (r.redirect) { leaving = true; window.location.href = r.redirect; return; }
    if (r.reload) { leaving = true; window.location.href = init.base; }
  }

  function setActiveTab(tabs, index) {
    tabs.setAttribute('data-active', String(index));
    var heads = tabs.querySelectorAll(':scope > .o-tabbar > .o-tab');
    var pages = tabs.querySelectorAll(':scope > .o-tabpage');
    for (var i = 0; i < pages.length; i++) {
      var on = i === index;
      pages[i].style.display = on && pages[i].getAttribute('data-hidden') !== '1' ? '' : 'none';
      if (heads[i]) heads[i].classList.toggle('o-tab-on', on);
    }
  }

  function tabHead(page) {
    var tabs = page.parentNode;
    return tabs.querySelector(':scope > .o-tabbar > .o-tab[data-page="' + CSS.escape(page.id) + '"]');
  }

  // A cell as the server draws it: null text is a hidden cell; s is
  // [background, font colour, bold, alignment].
  function setCell(td, text, s) {
    td.className = text === null ? 'o-cell-off' : '';
    td.textContent = text === null ? '' : text || '\u00a0';
    td.style.background = s && s[0] ? s[0] : '';
    td.style.color = s && s[1] ? s[1] : '';
    td.style.fontWeight = s && s[2] ? 'bold' : '';
    td.style.textAlign = s ? s[3] : '';
  }

  // Rows after the last one with text are filler, and a row with no cell shown
  // is hidden: neither is drawn.
  function showRows(tb) {
    var rows = tb.rows, lastText = -1, r, c, td;
    for (r = 0; r < rows.length; r++)
      for (c = 0; c < rows[r].cells.length; c++) {
        td = rows[r].cells[c];
        if (!has(td, 'o-cell-off') && td.textContent !== '\u00a0') lastText = r;
      }
    for (r = 0; r < rows.length; r++) {
      var anyShown = false;
      for (c = 0; c < rows[r].cells.length; c++) anyShown = anyShown || !has(rows[r].cells[c], 'o-cell-off');
      rows[r].style.display = anyShown && r <= lastText ? '' : 'none';
    }
  }

  // Either the cells changed since the last reply ([row, col, text, ...style])
  // or the whole grid.
  function patchGrid(el, g) {
    var tb = el.tBodies[0];
    if (g.changed) {
      for (var i = 0; i < g.changed.length; i++) {
        var ch = g.changed[i];
        setCell(tb.rows[ch[0]].cells[ch[1]], ch[2], ch.slice(3));
      }
      showRows(tb);
      return;
    }
    var cg = el.querySelector('colgroup');
    cg.textContent = '';
    for (var c = 0; c < g.cols; c++) {
      var col = document.createElement('col');
      if (g.widths && g.widths[c] > 0) col.style.width = g.widths[c] + 'px';
      cg.appendChild(col);
    }
    tb.textContent = '';
    for (var r = 0; r < g.rows; r++) {
      var tr = document.createElement('tr');
      for (c = 0; c < g.cols; c++) {
        var td = document.createElement('td');
        setCell(td, g.cells[r][c], g.styles && g.styles[r][c]);
        tr.appendChild(td);
      }
      tb.appendChild(tr);
    }
    showRows(tb);
  }

  function patchTimer(name, p) {
    var t = timers[name];
    if (!t) return;
    if ('interval' in p) t.interval = p.interval;
    if ('enabled' in p) t.enabled = p.enabled;
    startTimer(name);
  }

  function patch(name, p) {
    if (timers[name]) { patchTimer(name, p); return; }
    var el = byId(name);
    if (!el) return;
    var isBox = has(el, 'o-radio') || has(el, 'o-check');
    var isPage = has(el, 'o-tabpage');
    var isMenu = has(el, 'o-mi');
    if ('text' in p) {
      if (has(el, 'o-edit') || has(el, 'o-memo')) {
        // The user may have typed since the request left: keep what is there.
        if (!(document.activeElement === el && el.value !== posted[name])) el.value = p.text;
      } else if (!isBox && !isMenu && !isPage) {
        el.textContent = p.text;
      }
    }
    if ('caption' in p) {
      if (isBox) el.querySelector('span').textContent = p.caption;
      else if (isMenu) el.querySelector('.o-mc').textContent = p.caption;
      else if (isPage) { var h = tabHead(el); if (h) h.textContent = p.caption; }
      else if (!has(el, 'o-region')) el.textContent = p.caption;
    }
    if ('hint' in p) el.title = p.hint;
    if ('visible' in p) {
      if (isPage) {
        el.setAttribute('data-hidden', p.visible ? '0' : '1');
        var head = tabHead(el);
        if (head) head.style.display = p.visible ? '' : 'none';
        var tabs = el.parentNode;
        setActiveTab(tabs, parseInt(tabs.getAttribute('data-active') || '0', 10));
      } else {
        el.style.display = p.visible ? '' : 'none';
        if (has(el, 'o-grid')) el.parentNode.style.display = p.visible ? '' : 'none';
      }
    }
    if ('enabled' in p) {
      if (isBox) boxInput(el).disabled = !p.enabled;
      else if (isMenu) el.classList.toggle('o-dis', !p.enabled);
      else if ('disabled' in el) el.disabled = !p.enabled;
    }
    if ('readOnly' in p) el.readOnly = p.readOnly;
    if ('checked' in p && isBox) boxInput(el).checked = p.checked;
    if ('left' in p) {
      var box = has(el, 'o-grid') ? el.parentNode : el;
      box.style.left = p.left + 'px';
      box.style.top = p.top + 'px';
      box.style.width = p.width > 0 ? p.width + 'px' : '';
      box.style.height = p.height > 0 ? p.height + 'px' : '';
    }
    if ('color' in p) el.style.background = p.color || '';
    if ('fontSize' in p) {
      el.style.fontSize = p.fontSize + 'pt';
      el.style.color = p.fontColor;
      el.style.fontWeight = p.fontBold ? 'bold' : '';
    }
    if ('items' in p) {
      el.textContent = '';
      for (var i = 0; i < p.items.length; i++) {
        var o = document.createElement('option');
        o.textContent = p.items[i];
        el.appendChild(o);
      }
    }
    if ('itemIndex' in p) el.selectedIndex = p.itemIndex;
    if ('activePage' in p) setActiveTab(el, p.activePage);
    if ('grid' in p) patchGrid(el, p.grid);
    if ('picture' in p) el.src = p.picture;
  }

  // Keys a numeric edit lets through; Enter recalculates.
  function numericKey(e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return true;
    var k = e.key;
    if (k.length === 1) return /[0-9.\-]/.test(k);
    return ['Tab', 'Backspace', 'Delete', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End',
      'Shift', 'Control', 'Alt', 'Meta', 'CapsLock'].indexOf(k) >= 0;
  }

  function mirrorRadios(input) {
    var g = groupOf(input);
    var all = document.querySelectorAll('.o-radio input');
    for (var i = 0; i < all.length; i++)
      if (groupOf(all[i]) === g) all[i].checked = all[i].value === input.value;
  }

  function bind(name, events) {
    if (timers[name]) return;
    var el = byId(name);
    if (!el) return;
    var on = {};
    for (var i = 0; i < events.length; i++) on[events[i]] = true;
    var isBox = has(el, 'o-radio') || has(el, 'o-check');
    var target = isBox ? boxInput(el) : has(el, 'o-mi') ? el.querySelector('.o-mc') : el;
    if (on.click || on.asyncclick) {
      if (has(el, 'o-image')) el.setAttribute('data-click', '1');
      target.addEventListener('click', function (e) {
        if (has(el, 'o-mi')) { e.stopPropagation(); if (has(el, 'o-dis')) return; }
        if (el.disabled) return;
        if (has(el, 'o-radio') && target.checked) mirrorRadios(target);  // before the values are collected
        if (init.clickScripts && init.clickScripts[name]) runScripts([init.clickScripts[name]]);
        fire(name, on.click ? 'click' : 'asyncclick');
      });
    }
    if (on.asyncdblclick) target.addEventListener('dblclick', function () { fire(name, 'asyncdblclick'); });
    if ((on.change || on.asyncchange) && !has(el, 'o-tabs'))
      target.addEventListener('change', function () { fire(name, on.change ? 'change' : 'asyncchange'); });
    if (on.asynckeydown && !has(el, 'o-numeric')) {
      el.addEventListener('keydown', function (e) {
        if (e.keyCode === 13) e.preventDefault();
        fire(name, 'asynckeydown', [['Which', String(e.keyCode)]]);
      });
    }
  }

  function startTimer(name) {
    var t = timers[name];
    if (t.handle) { clearInterval(t.handle); t.handle = null; }
    if (t.enabled && t.bound && t.interval > 0)
      t.handle = setInterval(function () { fire(name, 'asynctimer'); }, t.interval);
  }

  function start(data) {
    init = data;
    var i;
    for (i = 0; i < (data.timers || []).length; i++) {
      var t = data.timers[i];
      timers[t.name] = { interval: t.interval, enabled: t.enabled, handle: null, queued: false,
        bound: (data.events[t.name] || []).indexOf('asynctimer') >= 0 };
    }
    for (var name in data.events) if (Object.prototype.hasOwnProperty.call(data.events, name)) bind(name, data.events[name]);

    var radios = document.querySelectorAll('.o-radio input');
    for (i = 0; i < radios.length; i++)
      radios[i].addEventListener('change', function (e) { if (e.target.checked) mirrorRadios(e.target); }, true);

    var numeric = document.querySelectorAll('.o-numeric');
    for (i = 0; i < numeric.length; i++) {
      numeric[i].addEventListener('keydown', function (e) {
        var el = e.currentTarget;
        if (e.keyCode === 13) {
          e.preventDefault();
          if ((data.events[el.id] || []).indexOf('asynckeydown') >= 0) fire(el.id, 'asynckeydown', [['Which', '13']]);
          return;
        }
        // A decimal comma (a key or a keypad in many locales) is read as the point
        // the numbers are written with, rather than dropped without a word.
        if (e.key === ',' && !(e.ctrlKey || e.metaKey || e.altKey)) {
          e.preventDefault();
          // setRangeText ignores maxlength: a full edit takes no point, as it takes no digit.
          if (el.maxLength >= 0 && el.value.length - (el.selectionEnd - el.selectionStart) >= el.maxLength) return;
          el.setRangeText('.', el.selectionStart, el.selectionEnd, 'end');
          return;
        }
        if (!numericKey(e)) e.preventDefault();
      });
    }

    var tabsList = document.querySelectorAll('.o-tabs');
    for (i = 0; i < tabsList.length; i++) {
      (function (tabs) {
        var heads = tabs.querySelectorAll(':scope > .o-tabbar > .o-tab');
        for (var k = 0; k < heads.length; k++) {
          (function (index) {
            heads[index].addEventListener('click', function () {
              if (String(index) === tabs.getAttribute('data-active')) return;
              setActiveTab(tabs, index);
              var ev = data.events[tabs.id] || [];
              if (ev.indexOf('change') >= 0) fire(tabs.id, 'change');
              else if (ev.indexOf('asyncchange') >= 0) fire(tabs.id, 'asyncchange');
            });
          })(k);
        }
      })(tabsList[i]);
    }
    for (name in timers) if (Object.prototype.hasOwnProperty.call(timers, name)) startTimer(name);

    window.ReleaseLock = function () { leaving = false; };
    window.NewWindow = function (url, name, features) {
      // A blocked window returns nothing: the user still needs a way to the document.
      if (!window.open(url, name, features)) showBlockedLink(url);
    };
    setTimeout(function () {
      showAlerts(data.alerts);
      runScripts(data.scripts);
      openWindows(data.windows);
    }, 0);
  }

  window.Orvix = { start: start, fire: fire };
})();
