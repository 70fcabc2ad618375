program WithMulti;
{ with a, b do: several records in one with statement; the later record's
  fields hide the earlier ones of the same name. }
type
  Person = record
    name: String[20];
    age: Integer;
  end;
  Address = record
    street: String[30];
    number: Integer;
  end;
  Inner = record
    v: Integer;
  end;
  Outer = record
    v: Integer;
    inn: Inner;
  end;

var
  p: Person;
  a: Address;
  o: Outer;

begin
  with p, a do
  begin
    name := 'Ann';
    age := 31;
    street := 'Main Street';
    number := 12;
  end;
  writeln(p.name, ' (', p.age, ') lives at ', a.number, ' ', a.street);

  o.v := 1;
  o.inn.v := 2;
  with o, inn do
    writeln('inner v: ', v);
  with o do
    writeln('outer v: ', v);
  with o, inn do
  begin
    v := 20;
  end;
  writeln(o.v, ' ', o.inn.v);
end.
